// The variable places window: the places that count in each race for the
// organisation (`RacePlaces`, stored by its grid as the user leaves a row) and for
// one selected-member scheme at a time (a working copy in `RacePlacesTemp`, written
// back by its Apply). Either Apply tells the certificate run and the points engine
// to take places per race for the rest of the run; the close box tells nothing.
// Lives for the run, hidden; shown modally by the certificate run.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
}

class TPlaceNumberWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TPlaceNumberWindow(std::string database, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BitBtn1;
    ui::DataGrid* DBGrid1;   // RacePlaces
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* ComboBox1;    // the "SelectS" schemes
    QPushButton* BitBtn2;
    ui::DataGrid* DBGrid2;   // RacePlacesTemp

    void FormShow() override;
    void ComboBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;

private:
    std::string m_database;
    store::Table m_places;
    store::Table m_placesTemp;
    ui::DataSource* m_placesSource;
    ui::DataSource* m_placesTempSource;
};
