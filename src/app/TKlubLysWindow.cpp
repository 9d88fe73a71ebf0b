/*
 * Lets the user edit the club names of the open organisation in a grid, with a second column for a
 * club's changed name. FormShow rebuilds and shows the list, the OK button applies the renames
 * through ClubRenameCascade, and FormClose closes the list. `m_clubs` holds the rows, and the grid
 * reaches them through `m_source`.
 */
#include "TKlubLysWindow.h"

#include "club_grid.h"
#include "club_list.h"
#include "club_rename.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/guard.h"
#include "ui/shared_values.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TKlubLysWindow::TKlubLysWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("KlubLysWindow"));
    setWindowTitle(QStringLiteral("Update Club Register"));

    auto* layout = new QVBoxLayout(this);
    const QStringList texts{
        QStringLiteral("Enter the names of  the Clubs belonging to"),
        QStringLiteral("your Organisation"),
        QStringLiteral("These names must be spelled exactly the same as in the program "),
        QStringLiteral("used by the various Clubs"),
        QStringLiteral("To Enter:"),
        QStringLiteral("Enter name and when done press ENTER"),
        QStringLiteral("For next name, press DOWN ARROW"),
        QStringLiteral("To Change a name, type the New Name next to the Old Name"),
        QStringLiteral("To Delete: CTRL + del"),
    };
    ui::addNumberedLabels(this, *layout, texts);

    // Made before the grid, which is set up on it.
    m_source = new ui::DataSource(m_clubs, this);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    app::makeClubGrid(*DBGrid1, *m_source,
                      {{"OrgName", QStringLiteral("Club Names")}, {"ChangedName", QStringLiteral("Changed Club Name")}});
    layout->addWidget(DBGrid1);

    FedClubsBitBtn = ui::named<QPushButton>(this, "FedClubsBitBtn", QStringLiteral("OK"));
    // In a dialog, Enter would otherwise press this button, while here Enter ends the typing of a
    // name.
    FedClubsBitBtn->setAutoDefault(false);
    layout->addWidget(FedClubsBitBtn);

    connect(FedClubsBitBtn, &QPushButton::clicked, this, ui::guard([this] { FedClubsBitBtnClick(); }));
    ui::installAquaFocus(this);
}

TKlubLysWindow::~TKlubLysWindow() = default;

void TKlubLysWindow::FormShow()
{
    app::showClubList(*m_source, *DBGrid1, m_reached);
    // With no level in the shared values the list is rebuilt as for a club.
    const ui::LevelInfo* level = ui::shared().level();
    app::rebuildClubList(m_clubs, level ? level->level : race::Level::Club);
    m_source->refresh();
}

void TKlubLysWindow::FedClubsBitBtnClick()
{
    // A name still being typed is written to the table first, or the cascade would miss it.
    DBGrid1->commitOpenEdit();
    app::ClubRenameCascade cascade(m_clubs);
    const bool applied = cascade.run();
    // Refreshed whether or not the renames were applied, so the grid shows the table as the
    // cascade left it. On a refusal the dialog stays open with the focus in the grid.
    m_source->refresh();
    if (!applied) {
        app::showNameOnList();
        DBGrid1->setFocus();
        return;
    }
    accept();
}

void TKlubLysWindow::FormClose()
{
    app::closeClubList(*m_source, *DBGrid1, m_reached);
}

