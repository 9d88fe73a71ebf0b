// The member clubs window ("Update Club Register") of a division, federation or
// combine: the names in `Clubs`, new ones typed in, and renames typed beside the
// old names, applied through the organisation's tables by OK. Created for one use
// and shown modally; each showing rebuilds the list with no rename pending.
#pragma once
#include "club_list.h"
#include "store/table.h"

#include "ui/form_dialog.h"

class QLabel;
class QPushButton;
class QShowEvent;

namespace ui {
class DataGrid;
class DataSource;
}

class TKlubLysWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TKlubLysWindow(QWidget* parent = nullptr);
    ~TKlubLysWindow() override;

    ui::DataGrid* DBGrid1;
    QPushButton* FedClubsBitBtn;

    void FormShow() override;
    void FedClubsBitBtnClick();
    void FormClose() override;

private:
    store::Table m_clubs;
    app::RenameReach m_reached;
    ui::DataSource* m_source;
};
