// The race result picker "Racing Results for Season": the season's programme with
// every race's flown flag brought up to date from its race file when shown (as
// stored where the organisation can only be shown), and a click on a flown race
// opening the print options for it (race_result_picking.h). Non-modal; it lives
// for the run.
#pragma once
#include "store/table.h"
#include "ui/data_source.h"
#include "ui/form_dialog.h"

#include <string>

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
}

class TRaceResultWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TRaceResultWindow(std::string database, QWidget* parent = nullptr);
    ~TRaceResultWindow() override;

    QLabel* Label1;
    QLabel* Label2;
    ui::DataGrid* DBGrid1;   // MapTable: Flown, RaceName
    QPushButton* BitBtn1;    // help
    QPushButton* BackBitBtn;
    store::Table MapTable;

    void FormShow() override;
    void FormClose() override;
    void FormActivate();
    void DBGrid1CellClick();
    void BitBtn1Click();
    void BackBitBtnClick();

protected:
    bool event(QEvent* event) override;

private:
    // The export window, when the print options ask for a result file.
    void showExportIfAsked();

    std::string m_database;
    ui::DataSource m_mapSource{MapTable};
};
