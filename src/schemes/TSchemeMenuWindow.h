// "Schemes and Competitions": the scheme register's list, from which a click
// leads by the scheme's kind to the union award buttons, the count panel of the
// best-bird and average lists, the UPR category items, or at once to the points
// report. Created at start and kept, non-modal; it only reads what the points
// engine left and writes the scratch result tables through the builders.
#pragma once
#include "ranked_lists.h"
#include "results/scheme_pages.h"
#include "schemes/award_keys.h"
#include "scheme_register.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ButtonLabel;
class DataGrid;
class DataSource;
class FlagLabel;
class PanelStack;
}

class TSchemeMenuWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TSchemeMenuWindow(std::string database, QWidget* parent = nullptr);
    ~TSchemeMenuWindow() override;

    QLabel* Label1;
    QWidget *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6;
    QLabel* Label2;   // heading of the list; shows the category last chosen
    ui::DataGrid* SchemeDBGrid;
    QGroupBox *GroupBox1, *GroupBox2;
    QCheckBox* CheckBox1;                    // "HTML"
    QRadioButton *RadioButton1, *RadioButton2;   // "Only Last 6 Races": "Yes", "No"
    QLabel* Label10;
    QPushButton* ScCompleteBitBtn;
    QLabel* Label9;
    QLineEdit* Edit1;                        // how many birds to list
    ui::FlagLabel* Label28;                  // "Bird" or "Flyer": the count button pressed
    QPushButton *BitBtn3, *BitBtn28;
    QLabel *Label19, *Label20, *Label21, *Label23, *Label24, *Label25;
    std::vector<QPushButton*> awardButtons;   // in the order of schemes::awardButtons
    QPushButton* BitBtn25;
    QComboBox* ComboBox1;                    // hidden group list
    QLabel *Label3, *Label8;
    std::vector<ui::ButtonLabel*> teamLoftItems;   // Label4 .. Label7
    std::vector<ui::ButtonLabel*> aceItems;        // Label11 .. Label17
    QPushButton *BitBtn1, *BitBtn2;          // "Cocks", "Hens"
    ui::FlagLabel* Label77;                  // the number after the points report's last race column
    QPushButton *CalcSBitBtn, *UrpBitBtn;

    void FormShow() override;
    void FormClose() override;
    void SchemeDBGridCellClick();
    void CountButtonClick(schemes::BestBirdSource source);   // BitBtn3Click, BitBtn28Click
    void CalcSBitBtnClick();
    void UrpBitBtnClick();
    void CategoryItemClick(const char* category);
    void SexButtonClick(const char* sex);                    // BitBtn1Click, BitBtn2Click
    void AwardButtonClick(const char* key);

private:
    void buildListPanels();
    void buildCountPanel();
    void buildAwardPanel();
    void buildCategoryPanels();
    void buildOptions();
    // A panel of the stack forward; the count panel goes back, as that panel
    // would stand over it.
    void bringToFront(QWidget* panel);
    // The count panel up beside the scheme list, until a count button or another
    // panel sends it back.
    void showCountPanel();
    std::optional<schemes::SchemeRow> currentScheme() const;
    // Export window first (when "HTML" is ticked), then the report's preview.
    void showResult(results::SchemePageKind kind, const schemes::SchemeRow& scheme);

    std::string m_database;
    store::Table m_schemes;
    ui::DataSource* m_schemeSource;
    ui::PanelStack* m_panels;
    schemes::AwardFamily m_awardFamily = schemes::AwardFamily::Crpu;
    std::string m_aceSex;   // "C" or "H" once chosen
};
