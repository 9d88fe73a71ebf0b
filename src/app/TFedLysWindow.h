// The member federations window of a combine ("Capture of Feds/Unions of Combine"):
// the names in `Clubs`, new ones typed in. It applies no rename; a federation is
// renamed through the member clubs window. Created for one use and shown modally.
#pragma once
#include "club_list.h"
#include "store/table.h"

#include "ui/form_dialog.h"

class QPushButton;
class QShowEvent;

namespace ui {
class DataGrid;
class DataSource;
}

class TFedLysWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TFedLysWindow(QWidget* parent = nullptr);
    ~TFedLysWindow() override;

    ui::DataGrid* DBGrid1;
    QPushButton* BitBtn1;

    void FormShow() override;
    void BitBtn1Click();
    void FormClose() override;

private:
    store::Table m_clubs;
    app::RenameReach m_reached;
    ui::DataSource* m_source;
};
