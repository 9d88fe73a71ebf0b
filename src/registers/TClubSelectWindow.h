// The club picker ("Select from List"): the organisation's member clubs (member
// federations at a combine), the last pick preselected; a click answers through
// `SelectedClubName` and closes. Made for one use and shown modally; closing it
// without a pick empties `SelectedClubName`, so no caller works on the last club.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QLabel;

namespace ui {
class DataGrid;
class DataSource;
}

class TClubSelectWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TClubSelectWindow(QWidget* parent = nullptr);
    ~TClubSelectWindow() override;

    QLabel* Label1;   // the heading
    ui::DataGrid* DBGrid1;

    void FormShow() override;
    void DBGrid1CellClick();
    void FormClose() override;

private:
    store::Table m_clubs;
    ui::DataSource* m_source;
    bool m_picked = false;
};
