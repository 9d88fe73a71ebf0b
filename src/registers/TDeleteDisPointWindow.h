// "Delete Race Station/Distance Point": a click on a station deletes it and its
// distance rows, without a question, unless a race of the programme names it.
// Lives for the run, shown beside other windows.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
}

class TDeleteDisPointWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TDeleteDisPointWindow(QWidget* parent = nullptr);
    ~TDeleteDisPointWindow() override;

    QLabel* Label1;          // "Click on Race Station to Delete"
    ui::DataGrid* DBGrid1;   // the station names
    QPushButton* BitBtn1;    // "Close"

    void FormShow() override;
    void DBGrid1CellClick();
    void BitBtn1Click();
    void FormClose() override;

private:
    store::Table m_stations;
    ui::DataSource* m_source;
};
