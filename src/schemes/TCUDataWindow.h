// The union award summaries ("CUDataWindow"): one award table of the CRPU or UPR
// family summed into the season's champions when shown, a CRPU entry's counted
// races on a click, the ranking written to a word-processor document, and the
// family's award files handed to the mail program. Created at start, shown
// modally by the award buttons of the scheme results window, which first set the
// parameters through setAward().
#pragma once
#include "schemes/award_keys.h"
#include "store/table.h"
#include "ui/flag_label.h"
#include "ui/form_dialog.h"

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class DataSource;
class PanelStack;
}

class TCUDataWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TCUDataWindow(std::string database, QWidget* parent = nullptr);
    ~TCUDataWindow() override;

    QLabel* Label1;   // "CU Awards" or "UPR Awards"
    QLabel* Label4;   // the award's title
    ui::DataGrid* DBGrid1;   // CRPU summary
    ui::DataGrid* DBGrid3;   // UPR summary
    QLabel* StaticText1;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;   // "Points"
    QRadioButton* RadioButton2;   // "Groups"
    QWidget* Panel2;              // the detail
    QLabel* Label3;
    ui::DataGrid* DBGrid2;
    QPushButton* BitBtn2;         // the detail's "Close"
    QLineEdit* Edit1;             // rows for the document
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    ui::FlagLabel* Label7;    // "CRPU" or "UPR"
    ui::FlagLabel* Label22;   // the award key
    ui::FlagLabel* Label27;   // "Bird" or "Loft"
    ui::FlagLabel* Label5;    // the title's group prefix

    // What the award buttons set before showing the window.
    void setAward(schemes::AwardFamily family, const std::string& key);

    void FormShow() override;
    void DBGrid1CellClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    std::optional<schemes::AwardFamily> family() const;
    const schemes::AwardKey* award() const;
    // The grid of the family and the summary table under it.
    ui::DataGrid* summaryGrid() const;
    void orderSumBird(const char* index);

    std::string m_database;
    store::Table m_sumBird, m_uSumBird, m_birdDetail;
    ui::DataSource *m_sumSource, *m_uSumSource, *m_detailSource;
    ui::PanelStack* m_panels;
};
