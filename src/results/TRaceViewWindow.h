// "View Captured Data": the rows of the race being prepared, in primary order, as
// the race file holds them. Created for one use by the print options.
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

class TRaceViewWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `raceName`: the race the print options prepared.
    TRaceViewWindow(std::string database, std::string raceName, QWidget* parent = nullptr);
    ~TRaceViewWindow() override;

    QLabel* Label1;
    QLabel* Label2;
    ui::DataGrid* DBGrid1;
    QPushButton* BitBtn1;
    store::Table Table1;

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();

private:
    std::string m_database, m_raceName;
    ui::DataSource m_source{Table1};
};
