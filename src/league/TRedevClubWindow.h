// The league viewer "REDEV Inter Club League": the league table of each distance
// category and over all distances, a bird's performances, the rules, and the two
// entry panels of the prints. It computes nothing of the league and never runs the
// step; it reads the tables again whenever it becomes active, since the step may
// have rebuilt them meanwhile. Non-modal; it lives for the run.
#pragma once
#include "league/league_views.h"
#include "store/table.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/form_dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPrintRedevNom;
class TPrintRedevSum;

namespace ui {
class DataGrid;
class PanelStack;
}

class TRedevClubWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TRedevClubWindow(std::string database, QWidget* parent = nullptr);
    ~TRedevClubWindow() override;

    QLabel* Label1;
    // Panel1 to Panel5 lie on one place; the front one is seen.
    ui::PanelStack* PanelPlace;
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    QWidget* Panel4;
    QWidget* Panel5;

    // Panel1, the league.
    QLabel* Label2;
    QLabel* Label4;                  // the title of the table shown
    ui::FlagLabel* Label5;           // its code: "Short", "Mid", "Long" or "All"
    ui::PanelStack* GridPlace;       // the four league grids on one place
    ui::DataGrid* DBGrid1;           // RedevShortSum
    ui::DataGrid* DBGrid3;           // RedevMiddleSum
    ui::DataGrid* DBGrid4;           // RedevLongSum
    ui::DataGrid* DBGrid5;           // RedevAllSum
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn6;
    QPushButton* BitBtn10;
    QPushButton* BitBtn8;

    // Panel2, the chosen bird's performances.
    QLabel* Label3;
    ui::DataGrid* DBGrid2;           // RedevTemp, editable
    QPushButton* BitBtn5;
    QPushButton* BitBtn7;

    // Panel3, the bird summary print.
    QLabel* Label7;
    QLineEdit* Edit1;                // positions to print
    QPushButton* BitBtn9;

    // Panel4, the nomination form.
    QLabel* Label6;
    QLabel* Label9;
    QLineEdit* Edit2;                // club name
    QLabel* Label10;
    QLineEdit* Edit4;                // contact person
    QLabel* Label11;
    QLineEdit* Edit5;                // chairman
    QLabel* Label12;
    QLineEdit* Edit6;                // race secretary
    QPushButton* BitBtn11;
    ui::FlagLabel* Label14;          // the bird's average co-efficient

    // Panel5, the rules.
    QLabel* Label8;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn12;

    TPrintRedevSum* PrintRedevSum;
    TPrintRedevNom* PrintRedevNom;

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void DBGrid1CellClick();
    void DBGrid3CellClick();
    void DBGrid4CellClick();
    void DBGrid5CellClick();
    void BitBtn7Click();
    void BitBtn6Click();
    void BitBtn9Click();
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn10Click();
    void BitBtn12Click();
    void BitBtn8Click();

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    QWidget* buildLeaguePanel();
    QWidget* buildDetailPanel();
    QWidget* buildPositionsPanel();
    QWidget* buildNominationPanel();
    QWidget* buildRulesPanel();
    void showView(league::LeagueView view);
    void showDetail(store::Table& league, const league::LeagueViewInfo& view);
    const league::LeagueViewInfo* shownView() const;
    void readTablesAgain();

    std::string m_database;
    store::Table STable, MTable, LTable, ATable, TempTable;
    ui::DataSource m_sSource{STable};
    ui::DataSource m_mSource{MTable};
    ui::DataSource m_lSource{LTable};
    ui::DataSource m_aSource{ATable};
    ui::DataSource m_tempSource{TempTable};
};

// The printing menu's "REDEV Inter Club League": shows the viewer without waiting,
// or brings it forward when it is open already.
void showRedevClubWindow(TRedevClubWindow& viewer);
