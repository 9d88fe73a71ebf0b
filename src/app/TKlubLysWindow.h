// The member clubs window ("Update Club Register") of a division, federation or
// combine: the names in `Clubs`, new ones typed in, and renames typed beside the
// old names, applied through the organisation's tables by OK. Created for one use
// and shown modally; each showing rebuilds the list with no rename pending.
#pragma once
#include "store/table.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QShowEvent;

namespace ui {
class DataGrid;
class DataSource;
}

class TKlubLysWindow : public QDialog {
    Q_OBJECT
public:
    explicit TKlubLysWindow(QWidget* parent = nullptr);
    ~TKlubLysWindow() override;

    ui::DataGrid* DBGrid1;
    QPushButton* FedClubsBitBtn;

    void FormShow();
    void FedClubsBitBtnClick();
    void FormClose();

    // OK and the close box both end here, so the closing step runs either way.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::Table m_clubs;
    ui::DataSource* m_source;
};
