// The item picker of the scheme window ("Select Items or Group"), the list panel
// that shows the scheme's list (or a points template to type into), and the
// saved-groups panel. A click on a race, member or bird adds it to the scheme's
// list; a saved group is applied or saved by the list kind in hand.
#pragma once
#include "scheme_definition.h"
#include "scheme_window_host.h"
#include "store/table.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace ui {
class DataGrid;
class DataSource;
}

class TSchemePicker : public QWidget {
    Q_OBJECT
public:
    TSchemePicker(SchemeWindowHost& host, QWidget* parent = nullptr);
    ~TSchemePicker() override;

    QLabel* PickerCaption;
    QStackedWidget* PickerGrids;
    ui::DataGrid* RaceGrid;
    ui::DataGrid* MemberGrid;
    ui::DataGrid* BirdGrid;
    QComboBox* GroupComboBox;
    QPushButton* SelCompleteBtn;
    QPushButton* SaveDelGroupBtn;

    // The list panel (lower work area) and the saved-groups panel (right column),
    // laid out by the window.
    QWidget* ListPanel;
    QLabel* ListCaption;
    ui::DataGrid* ListGrid;
    QPushButton* PointsCompletedBtn;
    QWidget* GroupsPanel;
    QLineEdit* GroupNameEdit;
    QPushButton* SaveGroupBtn;
    QComboBox* DeleteGroupCombo;
    QPushButton* GroupsCloseBtn;

    void openTables();
    void closeTables();
    // The picker for the scheme's list of that kind.
    void pick(const std::string& scheme, schemes::ListKind kind);
    // The points template in the list panel, to type into.
    void showPoints(schemes::ListKind kind);
    // Picking over: the picker and the list turn silver, the caption is cleared.
    void endPicking();

    void SaveGroupBtnClick();

signals:
    void selectionCompleted();
    void pointsCompleted();
    void groupsWanted();
    void groupsDone();

private:
    void itemClicked(schemes::ListKind kind);
    void bindList(const char* table, std::vector<std::pair<std::string, QString>> columns, const QString& caption);
    void showSchemeList();
    void refreshGroupLists();
    void applyGroup(const QString& name);
    void deleteGroup(const QString& name);

    SchemeWindowHost& m_host;
    std::string m_scheme;
    store::Table m_races, m_members, m_birds, m_list;
    ui::DataSource* m_raceSource;
    ui::DataSource* m_memberSource;
    ui::DataSource* m_birdSource;
    ui::DataSource* m_listSource;
};
