// "Update Member Distances": distances typed by hand, for organisations that do not
// reckon them from co-ordinates. Picking a member moves the grid to its first
// distance; a click on a row opens the edit panel on that row, and OK posts it.
// Lives for the run, shown beside other windows; closing it brings the distance
// window back.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace ui {
class DataEdit;
class DataGrid;
class DataSource;
class LookupList;
}

class TDisUpdateWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TDisUpdateWindow(QWidget* parent = nullptr);
    ~TDisUpdateWindow() override;

    QLabel* Label1;                      // "Select Member"
    ui::LookupList* DBLookupComboBox1;   // `MemberName` of `MembersList1`, 20 rows
    QFrame* GridPanel;
    ui::DataGrid* DBGrid1;               // `MemberName`, `RaceName`, `Distance`, `OrgName`; read only
    QLabel* Label2;                      // "Use only when calculation on Co-ordinates are not used"
    QLabel* Label3;                      // "Add/Change DISTANCES ONLY"
    QFrame* EditPanel;
    QLabel* Label4;                      // the row's member
    QLabel* Label5;                      // the row's station
    ui::DataEdit* DBEdit1;               // "Distance"
    QPushButton* BitBtn1;                // "OK"
    QPushButton* BitBtn2;                // "Close"

    void FormShow() override;
    void DBLookupComboBox1Click(const QString& memNo);
    void DBGrid1CellClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;

private:
    void showGrid();

    store::Table m_members;
    store::Table m_distances;
    ui::DataSource* m_memberSource;
    ui::DataSource* m_distanceSource;
};
