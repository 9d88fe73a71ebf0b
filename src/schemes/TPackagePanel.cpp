/*
 * Builds the page where a packaged scheme is named and chosen, and turns each choice into a call
 * to the schemes engine. Leaving the name field checks the text and fills m_accepted, which the
 * package handlers pass on as the name. The engine answers with a PackageStep, and follow() either
 * shows its message or clears the page and lets the host go on with the new scheme. The two award
 * panels share InfoPanels, which lies over the options. Inter1Box, Inter2Box and Inter3Box stay
 * disabled until InterClubBox has been clicked with a name that is not refused.
 */
#include "TPackagePanel.h"

#include "TSchemeHelp.h"
#include "packaged_competitions.h"
#include "scheme_names.h"
#include "scheme_window_text.h"
#include "ui/buttons.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_cover.h"
#include "ui/shared_values.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using schemes::Award;

namespace {


// A heading over a table of fixed texts, row by row.
void addTable(QWidget* parent, QVBoxLayout* layout, const char* heading,
              const std::vector<std::vector<const char*>>& rows)
{
    // Rows may differ in length, because the inner loop runs to the size of its own row. The cell
    // position comes from the indexes, so a leading empty string moves the headings one column to
    // the right: in {"", "Old Birds"} the heading lands in column 1, above the figures and not
    // above the row names.
    layout->addWidget(new QLabel(QString::fromUtf8(heading), parent));
    auto* grid = new QGridLayout;
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            grid->addWidget(new QLabel(QString::fromUtf8(rows[r][c]), parent), r, c);
    layout->addLayout(grid);
}

}

// Builds the CRPU page once, from the constructor. The tables and rules on it are display text
// only; the award itself is written by the engine when EffectCrpuBtn is clicked.
QWidget* TPackagePanel::crpuPanel()
{
    auto* panel = ui::named<QWidget>(this, "CrpuPanel");
    auto* layout = new QVBoxLayout(panel);
    addTextLines(panel, layout, {"Awards for CRPU"});
    addTable(panel, layout, "Champion Bird",
             {{"", "Old Birds", "Yearlings", "Young Birds"},
              {"", "Races to count", "Races to count", "Races to count"},
              {"Short Distance 100 - 400 km", "3 to 5", "3 to 5", "3 to 5"},
              {"Middle Distance 300 - 600 km", "3 to 5", "3 to 5", "3 to 5"},
              {"Long Distance over 500 km", "2 to 4", "2 to 4", "2 to 4"},
              {"All Distances  - Best", "4 to 6", "4 to 6", "4 to 6"}});
    // The example lines follow the rule above them. With 7 lofts the winner gets 7 and each later
    // place one less, then 1% of the loft's own distance is added: 270 km in first place gives 7 +
    // 2.7 = 9.7, and 290 km in second gives 6 + 2.9 = 8.9. The figures are typed in, so a change
    // to the rule means changing them by hand.
    addTextLines(panel, layout,
             {"Champion Loft", "Distances and races as above but  Yearlings excluded", "Points Calculation",
              "1 Point for every Loft/Flyer in the race Plus 1% of its distance",
              "Example: 7 Lofts flying - Loft 1 290km ; Loft2 270km ; Loft3 300km", "Loft2 was first: 7 + 2.7 = 9.7",
              "Loft1 was second: 6 + 2.9 = 8.9", "Loft3 was third: 5 + 3.0 = 8.0"});
    // The handler reads m_accepted at the click, not when the button is made, so the award gets
    // the name accepted last.
    EffectCrpuBtn = ui::button(panel, "EffectCrpuBtn", QStringLiteral("Effect CRPU Awards"),
                               [this] { effectAwards(schemes::crpuAwardsName); });
    layout->addWidget(EffectCrpuBtn);
    layout->addWidget(ui::button(panel, "CrpuCloseBtn", QStringLiteral("Close"), [this] { InfoPanels->hide(); }));
    return panel;
}

// Same build as crpuPanel(), with two tables because old and young birds have different limits.
// Its button differs only in the package name it hands to effectAwards().
QWidget* TPackagePanel::uprPanel()
{
    auto* panel = ui::named<QWidget>(this, "UprPanel");
    auto* layout = new QVBoxLayout(panel);
    addTextLines(panel, layout, {"UPR Awards   -   Ace Pigeon and Ace Loft"});
    addTable(panel, layout, "Old Birds",
             {{"", "Best Races ", "Total Km"},
              {"Short Distance Less than 375 km", "4", ""},
              {"Middle Distance 350 - 600 km", "4", "1600"},
              {"Long Distance over 550 km", "3", "1800"},
              {"All Distances  - Best", "5", "2000"}});
    addTextLines(panel, layout, {"A Minimum of 1 race must be  less than 400km and", "1 race must be 600km or longer"});
    addTable(panel, layout, "Young Birds",
             {{"", "Races to count", "Total Km"},
              {"Short Distance Less than 375 km", "4", ""},
              {"Long Distance over 375 km", "3", "1250"},
              {"All Distances  - Best", "5", "1500"}});
    // As worded, a low rating is the better one: with 200 birds, third place gives 100 / 200 x 3 =
    // 1.5, and the top 20% are the first 40 birds. Nothing in this class calculates from these
    // lines.
    addTextLines(panel, layout,
             {"A Minimum of 1 race must be  less than 300km and ", "1 race must be 400km or longer",
              "Points Calculation", "100 divided by the number of birds in the race multiplied by position won",
              "Only birds in the top 20% of the total number of birds shipped to a race ",
              "race earn a rating. The race with the best (lowest) rating for the ",
              "weekend is used, either club, Section, Union or Combine."});
    EffectUprBtn = ui::button(panel, "EffectUprBtn", QStringLiteral("Effect UPR Awards"),
                              [this] { effectAwards(schemes::uprAwardsName); });
    layout->addWidget(EffectUprBtn);
    layout->addWidget(ui::button(panel, "UprCloseBtn", QStringLiteral("Close"), [this] { InfoPanels->hide(); }));
    return panel;
}

// Creates the widgets in an order that matters: the award panels go into InfoPanels before it is
// placed over the options, and the closing reset() needs all the boxes and InfoPanels to exist.
TPackagePanel::TPackagePanel(SchemeWindowHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("PackagePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose Packaged Schemes"), this));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Scheme/Competition Name"), this));
    PackNameEdit = ui::named<QLineEdit>(this, "PackNameEdit");
    PackNameEdit->setMaxLength(40);
    PackNameEdit->setToolTip(QStringLiteral("This name will appear on the Results printout"));
    nameRow->addWidget(PackNameEdit);
    HelpBtn = ui::button(this, "HelpBtn", QStringLiteral("Help"), [this] { HelpBtnClick(); });
    nameRow->addWidget(HelpBtn);
    layout->addLayout(nameRow);
    // Qt sends editingFinished on Return and when the field loses focus. A click that moves the
    // focus to a package box therefore has the name checked before the box's own handler uses it.
    connect(PackNameEdit, &QLineEdit::editingFinished, this, ui::guard([this] { PackNameEditExit(); }));

    InfoPanels = ui::named<QStackedWidget>(this, "InfoPanels");
    // An award panel lies over the options until its "Close" sends it back.
    InfoPanels->setAutoFillBackground(true);
    CrpuPanel = crpuPanel();
    UprPanel = uprPanel();
    InfoPanels->addWidget(CrpuPanel);
    InfoPanels->addWidget(UprPanel);
    UprBtn = ui::button(this, "UprBtn", QStringLiteral("UPR Awards - Ace Pigeon and Ace Loft"),
                        [this] { showInfo(UprPanel); });
    CrpuBtn = ui::button(this, "CrpuBtn", QStringLiteral("CRPU General Club Awards"), [this] { showInfo(CrpuPanel); });
    layout->addWidget(UprBtn);
    layout->addWidget(CrpuBtn);

    auto* optionsAndInfo = new QGridLayout;
    layout->addLayout(optionsAndInfo);
    auto* options = new QVBoxLayout;
    optionsAndInfo->addLayout(options, 0, 0);
    // Makes a check box with its explaining lines under it in the options column, and returns it
    // so that the caller can connect it. An empty list of texts gives the caption alone.
    const auto box = [this, options](const char* name, const char* caption, std::initializer_list<const char*> texts) {
        auto* made = ui::named<QCheckBox>(this, name, QString::fromUtf8(caption));
        options->addWidget(made);
        addTextLines(this, options, texts);
        return made;
    };
    SaploBox = box("SaploBox", "Saplo Rating Scheme",
                   {"A factor is calculated for every loft based on the speed of the winning bird in the club",
                    "This factor indicate the loft performace level and is based on the first 5 birds per loft",
                    "This enables lofts to be compared  on an uniform platform across the country"});
    // These boxes use clicked and not toggled, because clicked is not sent by setChecked().
    // follow() and reset() can thus untick boxes without starting a package again.
    connect(SaploBox, &QCheckBox::clicked, this, ui::guard([this] { competition(SaploBox, true, Award::Saplo); }));
    InterClubBox = box("InterClubBox", "Inter Club Competition", {});
    connect(InterClubBox, &QCheckBox::clicked, this, ui::guard([this] { InterClubBoxClick(); }));
    Inter1Box = box("Inter1Box", "Only First Bird of Club counts - Points = Number of clubs",
                    {"The club with the first bird get points according to the number of clubs. With 7 clubs"});
    Inter2Box = box("Inter2Box", "Only First Bird of Club counts the full points earned according to position flown",
                    {"The first bird of every club get points accoring to the position flown.  With 100 places ",
                     "allocated, the first bird will get 100 points."});
    Inter3Box = box("Inter3Box", "Variable calculation based on number of birds flown by individual clubs ",
                    {"The total number of points earned by the birds of a club (all birds count full point) is",
                     "taken and multiplied by the total number of birds  for the race divided by the number",
                     "of birds entered by that particular club.  This tatal is calculated for each club and the",
                     "club with the most points are then awarded points according to the number of clubs. If ",
                     "there are 7 clubs, the winner will get 7 ponts, the second club, 6 points etc.  Clubs",
                     "that did not earn any points (no bird on the board) gets 0."});
    // Pairs each box with the award it stands for, so one connect serves all three. A further
    // inter-club option also has to be added to the lists in reset() and InterClubBoxClick(), or
    // it would not be disabled and enabled with the others.
    const std::pair<QCheckBox*, Award> inter[] = {
        {Inter1Box, Award::Inter1}, {Inter2Box, Award::Inter2}, {Inter3Box, Award::Inter3}};
    // The init captures copy the pointer and the award into each handler. C++17 does not allow a
    // structured binding to be captured by name, and a reference to the loop variables would not
    // outlive the loop.
    for (const auto& [option, award] : inter)
        connect(option, &QCheckBox::clicked, this, ui::guard([this, o = option, a = award] { interClub(o, a); }));
    // The NomType texts of the competitions the engine computes.
    UprLoftBox = box("UprLoftBox", "UPR Loft Competition", {});
    UprAceBox = box("UprAceBox", "UPR Ace Competition", {});
    UprTeamBox = box("UprTeamBox", "UPR Team Competition", {});
    const std::pair<QCheckBox*, Award> upr[] = {
        {UprLoftBox, Award::Loft}, {UprAceBox, Award::Ace}, {UprTeamBox, Award::Team}};
    for (const auto& [option, award] : upr)
        connect(option, &QCheckBox::clicked, this,
                ui::guard([this, o = option, a = award] { competition(o, false, a); }));
    // InfoPanels goes into the same cell as the options, so it covers them instead of pushing them
    // aside.
    optionsAndInfo->addWidget(InfoPanels, 0, 0);
    layout->addStretch();
    // The options under an award panel are out of Tab's and the mouse's way until it closes.
    (new ui::PanelCover(*this))->watch(*this, {InfoPanels});
    // Must come last, since it reads the inter-club boxes and InfoPanels.
    reset();
}

// Picks the page before the stack is shown, so the panel seen last does not appear first.
void TPackagePanel::showInfo(QWidget* panel)
{
    InfoPanels->setCurrentWidget(panel);
    ui::showInFront(*InfoPanels);
}

void TPackagePanel::reset()
{
    // findChildren() searches the whole tree under this panel, so a check box added later is
    // unticked too without being listed here.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        b->setChecked(false);
    for (QCheckBox* b : {Inter1Box, Inter2Box, Inter3Box})
        b->setEnabled(false);
    InfoPanels->hide();
}

// Checks the typed name and keeps the engine's form of it, from typedSchemeName(), instead of the
// raw text.
void TPackagePanel::PackNameEditExit()
{
    // Cleared before the check, so a refused name cannot leave the earlier one in force: after a
    // good name is changed to a refused one, the packages see an empty name.
    m_accepted.clear();
    const std::string typed = PackNameEdit->text().toStdString();
    if (auto refused = schemes::acceptPackageName(m_host.database(), typed)) {
        ui::messages().info(QString::fromStdString(*refused));
        PackNameEdit->setFocus();
        return;
    }
    m_accepted = schemes::typedSchemeName(typed);
}

void TPackagePanel::InterClubBoxClick()
{
    // Only the name is checked here and nothing is written; the row is written when one of the
    // three options is clicked. On refusal the box is unticked again, so it does not look chosen
    // while its options stay disabled.
    if (auto refused = schemes::interClubRefusal(m_accepted)) {
        InterClubBox->setChecked(false);
        ui::messages().info(QString::fromStdString(*refused));
        return;
    }
    for (QCheckBox* b : {Inter1Box, Inter2Box, Inter3Box})
        b->setEnabled(true);
}

// The common end of every package. The box may be null, because the award buttons have none to
// untick.
void TPackagePanel::follow(QCheckBox* box, const schemes::PackageStep& step)
{
    // Unticked whatever the outcome, so the box works like a button and can be clicked again after
    // a refusal.
    if (box)
        box->setChecked(false);
    // A message means the step ends here. The name field and m_accepted are kept, so another
    // package can be tried without typing the name again.
    if (step.message) {
        ui::messages().info(QString::fromStdString(*step.message));
        return;
    }
    PackNameEdit->clear();
    m_accepted.clear();
    reset();
    // From here the name comes from step.scheme, because m_accepted is already empty. A step
    // without calculate goes to the places step; the others go to the calculation.
    if (!step.calculate) {
        m_host.placesFor(step.scheme);
        return;
    }
    m_host.showStart();
    m_host.calculateNewScheme(step.scheme);
}

void TPackagePanel::interClub(QCheckBox* box, Award award)
{
    follow(box, schemes::interClubCompetition(m_host.database(), m_accepted, award));
}

// Serves the Saplo box and the three UPR boxes. With saplo set, the award is not used and the
// current level counts instead; when no level is set, Club stands in for it.
void TPackagePanel::competition(QCheckBox* box, bool saplo, Award award)
{
    const ui::LevelInfo* level = ui::shared().level();
    follow(box, saplo ? schemes::saploScheme(m_host.database(), m_accepted, level ? level->level : race::Level::Club)
                      : schemes::uprCompetition(m_host.database(), m_accepted, award));
}

// Passes m_accepted even when it is empty; a refusal comes back as the step's message and is shown
// by follow().
void TPackagePanel::effectAwards(const char* package)
{
    follow(nullptr, schemes::effectAwards(m_host.database(), package, m_accepted));
}

void TPackagePanel::HelpBtnClick()
{
    // The help window lives on the stack and is gone when this method returns, so it has to be
    // shown modally.
    TSchemeHelp help(this);
    ui::showModal(help);
}
