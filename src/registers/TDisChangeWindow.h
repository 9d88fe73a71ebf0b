// "Change Distance Point Co-ordinates": a click on a station shows its co-ordinates,
// "Change Detail" writes the six fields back once all pass. Distances are not
// reckoned again here. Lives for the run, shown beside other windows; closing it
// brings the distance window back.
#pragma once
#include "registers/station_controls.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
}

class TDisChangeWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TDisChangeWindow(QWidget* parent = nullptr);
    ~TDisChangeWindow() override;

    ui::DataGrid* DBGrid1;   // "Race Station", `Lat1` .. `Long3`
    QLabel* Label1;          // "Changing " and the station
    // Lat1Edit, Lat2Edit, Lat3Edit, Long1Edit, Long2Edit, Long3Edit
    registers::CoordinateEdits CoordinateEdits;
    QPushButton* BitBtn1;    // "Change Detail"
    QPushButton* BitBtn2;    // "Close"

    void FormShow() override;
    void DBGrid1CellClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;

private:
    store::Table m_stations;
    ui::DataSource* m_source;
    std::string m_station;   // the station clicked
};
