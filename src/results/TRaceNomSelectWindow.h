// The print options "Select Nominatons Print Options" for the race picked in the
// picker: shown, it prepares the race (race_preparation.h) and clears the print
// modes; then it takes the places, the race date, where pools and nominations
// print, the payouts, the units' totals ("Effect Changes Made"), the note and the
// result files, and starts the print of the level or of a scheme. Every handler
// works on the race of `Label12`, the one this showing prepared. Non-modal; it
// lives for the run.
#pragma once
#include "store/table.h"
#include "ui/data_source.h"
#include "ui/form_dialog.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ButtonLabel;
class DataGrid;
class PanelStack;
}

class TRaceNomSelectWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TRaceNomSelectWindow(std::string database, QWidget* parent = nullptr);
    ~TRaceNomSelectWindow() override;

    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label5;

    // Panel4: places and race date.
    QWidget* Panel4;
    QLabel* Label4;
    QLineEdit* PlaceEdit;
    QLabel* Label12;   // the race prepared
    QLabel* Label13;
    QLabel* Label14;
    QLineEdit* DatEdit;

    // The option panels and the two payout panels laid over them.
    ui::PanelStack* OptionPlace;
    QWidget* OptionPanels;   // Panel1 to Panel3 side by side
    QGroupBox* Panel1;
    ui::ButtonLabel* NomWith;
    ui::ButtonLabel* NomSep;
    QGroupBox* Panel2;
    ui::ButtonLabel* NorWith;
    ui::ButtonLabel* NorSep;
    QPushButton* BitBtn3;
    QGroupBox* Panel3;
    ui::ButtonLabel* Progsep;
    QPushButton* BitBtn6;
    QWidget* Panel6;
    ui::DataGrid* DBGrid2;   // PolTable: RaceName, Name, Total
    QPushButton* BitBtn4;
    QWidget* Panel7;
    ui::ButtonLabel* Label18;
    ui::DataGrid* DBGrid3;   // PolpTable: PoolAmount, PrizeMoney, RaceName
    QPushButton* BitBtn5;

    // The totals panel and the scheme list laid over it.
    ui::PanelStack* TotalsPlace;
    QWidget* Panel5;
    QLabel* TotalCaption;    // "Total for Organisation"
    QLabel* MemLabel;
    QLabel* BirdLabel;
    ui::DataGrid* DBGrid1;   // BTable: OrgName, Members, Pigeons
    QLabel* T;
    QPushButton* BitBtn2;
    QPushButton* BitBtn7;
    QWidget* Panel9;
    QLabel* Label15;
    ui::DataGrid* DBGrid4;   // SKTable: SchemeName

    QGroupBox* GroupBox1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLabel* Label17;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn9;

    store::Table BTable, SKTable, PolTable, PolpTable;

    // A result file asked for under "Save Race AS".
    bool exportAsked() const;
    // The race this showing prepared (`Label12`): what every report of a print run
    // prints, whatever was picked in the picker since.
    std::string preparedRaceName() const;

    void FormShow() override;
    void FormClose() override;
    void NomWithMouseDown();
    void NomSepMouseDown();
    void NorWithMouseDown();
    void NorSepMouseDown();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ProgsepMouseDown();
    void BitBtn1Click();
    void BitBtn9Click();
    void DBGrid4CellClick();
    void BitBtn2Click();
    void BitBtn7Click();

private:
    void buildControls();
    QWidget* buildOptionPanels();
    struct PayoutNames {
        const char* panel;
        const char* grid;
        const char* completed;
    };
    QWidget* buildPayoutPanel(const PayoutNames& names, ui::DataGrid*& grid, ui::DataSource& source,
                              const std::vector<const char*>& fields, QPushButton*& completed,
                              std::function<void()> onCompleted);
    QWidget* buildTotalsPanel();
    QWidget* buildSchemePanel();
    void showPayoutPanel(QWidget* panel, store::Table& pools, ui::DataSource& source);
    void turnModeLabelsMaroon();
    // The places and the date checked, refused with the field focused; true when fit.
    bool entriesFit();
    // The date checked against the race and a move of its release asked about:
    // true when it may be stored; else refused or declined, with the date focused.
    bool dateAgreed();
    std::string raceName() const;

    std::string m_database;
    ui::DataSource m_clubSource{BTable};
    ui::DataSource m_schemeSource{SKTable};
    ui::DataSource m_normalSource{PolTable};
    ui::DataSource m_progressiveSource{PolpTable};
};
