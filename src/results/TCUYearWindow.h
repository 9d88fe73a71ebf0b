// The union year book window ("CUYearWindow"): the advertisements, the address
// and loft registers, the club band list and the CU band ranges kept by hand;
// the imports of other organisations' files; every list written to a .docx
// file. Created at start, hidden; shown without a modal loop by the printing
// menu at every level. Each showing opens its tables, each closing closes them.
#pragma once
#include "results/yearbook_imports.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

class QLineEdit;
class YearbookAdvertPanel;
class YearbookImportPanel;
class YearbookListPanel;

namespace ui {
class DataGrid;
class DataSource;
class PanelStack;
}

class TCUYearWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TCUYearWindow(std::string database, QWidget* parent = nullptr);
    ~TCUYearWindow() override;

    QWidget* Panel1;               // the main buttons
    QWidget* Panel2;               // the help texts
    YearbookAdvertPanel* Panel3;
    YearbookListPanel* Panel4;     // addresses
    YearbookListPanel* Panel7;     // lofts
    YearbookListPanel* Panel14;    // club bands
    YearbookListPanel* Panel15;    // CU bands
    QWidget* Panel18;              // imported results
    YearbookImportPanel* Panel6;   // addresses from a member file
    YearbookImportPanel* Panel17;  // lost and found from a bird file
    YearbookImportPanel* Panel19;  // results from a race file
    ui::DataGrid* DBGrid9;
    ui::DataGrid* DBGrid13;

    void FormShow() override;
    void FormClose() override;

    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn16Click();   // "Manual"
    void BitBtn21Click();   // the address import panel
    void BitBtn56Click();   // the lost-and-found import panel
    void BitBtn23Click();   // address import
    void BitBtn57Click();   // lost-and-found import
    void BitBtn64Click();   // result import
    void BitBtn30Click();   // "Clear File"
    void BitBtn72Click();   // the result document

private:
    QWidget* makeMainButtons();
    QWidget* makeHelp();
    QWidget* makeResults();
    void showPanel(QWidget* panel);
    void showStart();
    results::YearbookPlace place() const;
    void tell(const results::YearbookImportOutcome& outcome);

    std::string m_database;
    store::Table m_advertClubs, m_advertGeneral, m_addresses, m_lofts, m_oldBirdResult, m_clubBands, m_cuBands,
        m_lostFound, m_wordgrid;
    ui::DataSource* m_resultSource;
    ui::DataSource* m_wordgridSource;
    ui::PanelStack* m_panels;
};
