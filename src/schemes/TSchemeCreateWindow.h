// "Create Schemes and Competitions": the work area with one panel in front at a
// time (start, normal schemes, packaged schemes, pools, per-race places, scheme
// detail) over the list or help-text panel, and the right-hand column with the
// scheme list, the item picker or the saved groups. Created once, hidden, and
// shown non-modally; it keeps its state between showings.
#pragma once
#include "scheme_window_host.h"
#include "store/table.h"
#include "ui/flag_label.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TNormalSchemePanel;
class TPackagePanel;
class TPoolPanel;
class TRaceMultiWindow;
class TSchemePicker;

namespace schemes {
struct CalculationOutcome;
class SchemeCalculationRun;
}

namespace ui {
class DataGrid;
class DataSource;
class PanelStack;
}

class TSchemeCreateWindow : public QWidget, public SchemeWindowHost {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TSchemeCreateWindow(std::string database, QWidget* parent = nullptr);
    ~TSchemeCreateWindow() override;

    ui::FlagLabel* Label108;
    ui::FlagLabel* Label109;
    ui::FlagLabel* Label110;
    ui::FlagLabel* Label28;
    ui::FlagLabel* Label122;

    ui::PanelStack* WorkPanels;
    ui::PanelStack* LowerPanels;
    ui::PanelStack* RightPanels;
    QWidget* StartPanel;
    QPushButton* NorSchemeBitBtn;
    QPushButton* PoolsBitBtn;
    QPushButton* PackageBitBtn;
    QWidget* HelpPanel;
    QWidget* SchemeListPanel;
    ui::DataGrid* SchemeGrid;
    QPushButton* ChangeBitBtn;
    QPushButton* BitBtn4;
    QPushButton* DeleteBitBtn;
    QPushButton* BitBtn10;
    QPushButton* CompleteBitBtn;
    QWidget* DetailPanel;
    QLabel* Label127;
    QLabel* Label132;
    QLabel* Label133;
    QLabel* Label134;
    QLabel* Label135;
    QPushButton* DetailRacesBtn;
    QPushButton* DetailMembersBtn;
    QPushButton* DetailBirdsBtn;
    ui::DataGrid* DetailGrid;
    QWidget* RacePlacesPanel;
    ui::DataGrid* RacePlacesGrid;
    TNormalSchemePanel* NormalPanel;
    TPackagePanel* PackagePanel;
    TPoolPanel* PoolPanel;
    TSchemePicker* Picker;

    void FormShow();
    void FormClose();
    // The calculation run: a recalculation while `Label108` says so, otherwise the
    // new-scheme run for `NewSchemeName`. Started by the handlers only.
    void FormClick();
    void ChangeBitBtnClick();
    void BitBtn4Click();
    void DeleteBitBtnClick();
    void BitBtn10Click();
    void CompleteBitBtnClick();

    // SchemeWindowHost
    const std::string& database() const override { return m_database; }
    SchemeFlags& flags() override { return m_flags; }
    void bringToFront(WorkPanel panel) override;
    void showStart() override;
    void showPicker(const std::string& scheme, schemes::ListKind kind) override;
    void showListPanel() override;
    void showPointsList(schemes::ListKind kind) override;
    void placesFor(const std::string& scheme) override;
    void calculateNewScheme(const std::string& name) override;
    void setRacePlacesVariable() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeStartPanel();
    QWidget* makeSchemeList();
    QWidget* makeDetailPanel();
    QWidget* makeRacePlacesPanel();
    void openTables();
    void closeTables();
    void resetOptions();
    // The run in the mode given, under the hourglass; `Label108` says "ReCalc"
    // meanwhile for a recalculation. Then the start panel and what the run said.
    void runCalculation(bool recalculation,
                        const std::function<schemes::CalculationOutcome(const schemes::SchemeCalculationRun&)>& mode);
    void present(const schemes::CalculationOutcome& outcome);
    void showDetailList(int list);
    TRaceMultiWindow& engineWindow();

    std::string m_database;
    SchemeFlags m_flags;
    store::Table m_register, m_detail, m_racePlaces;
    ui::DataSource* m_registerSource;
    ui::DataSource* m_detailSource;
    ui::DataSource* m_racePlacesSource;
    std::unique_ptr<TRaceMultiWindow> m_ownEngine;
};
