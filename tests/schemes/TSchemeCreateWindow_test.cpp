// The scheme window driven as a user drives it: a scheme defined end to end,
// picked lists, deletion, the detail view, pools and the help window's print.
#include "schemes_fixture.h"

#include "catalogue/organisation_alias.h"
#include "laptop_screens.h"
#include "schemes/TNormalSchemePanel.h"
#include "schemes/TPoolPanel.h"
#include "schemes/TSchemeCreateWindow.h"
#include "schemes/TSchemeHelp.h"
#include "scripted_messages.h"
#include "temp_folder.h"
#include "text_fit.h"
#include "ui/data_grid.h"
#include "ui/panel_stack.h"
#include "window_test.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPdfWriter>
#include <QTest>

#include <gmock/gmock.h>

using namespace testsupport;
using Strings = std::vector<std::string>;

namespace {

// Fixture for the scheme window: one member with a bird in each of two races. The window is made
// on the first call of window(), so a test can put rows into the tables before it opens.
class SchemeWindowTest : public SchemesTest {
protected:
    void SetUp() override
    {
        SchemesTest::SetUp();
        addMember("1", "Kestrels");
        addRace("Race A", "Y", {{"1", "A1", 1500}});
        addRace("Race B", "Y", {{"1", "A2", 1400}});
    }

    TSchemeCreateWindow& window()
    {
        // Later calls return the same window. After m_window.reset() the next call builds a new
        // one on the same tables.
        if (!m_window) {
            m_window = std::make_unique<TSchemeCreateWindow>(catalogue::organisationAlias);
            m_window->show();
        }
        return *m_window;
    }

    std::string field(const std::string& scheme, const std::string& f) const
    {
        const auto names = column("SchemeRegister", "SchemeName");
        const auto values = column("SchemeRegister", f);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == scheme)
                return values[i];
        return "<none>";
    }

    // Goes through window(), so it opens the window if that has not been done yet.
    bool enabled(const char* name) { return control(window(), name)->isEnabled(); }

    ScriptedMessages m_messages;
    std::unique_ptr<TSchemeCreateWindow> m_window;
};

}

TEST_F(SchemeWindowTest, ANormalSchemeIsDefinedEndToEnd)
{
    auto& w = window();
    EXPECT_EQ(w.objectName(), "SchemeCreateWindow");
    EXPECT_EQ(w.windowTitle(), "Create Schemes and Competitions");
    // From here the steps unlock one another: the name opens the choice of races, and the finished
    // choice of races opens the choice of members.
    click(w, "NorSchemeBitBtn");
    EXPECT_FALSE(enabled("AllRacesBox"));
    type(w, "SchemeNameEdit", "Champ");
    ASSERT_TRUE(enabled("AllRacesBox"));
    EXPECT_FALSE(enabled("AllMembersBox"));

    // Selected races through the picker, one race clicked twice.
    click(w, "SelectedRacesBox");
    EXPECT_EQ(w.Label109->value(), "Buzy");
    EXPECT_EQ(w.Label122->value(), "RaceName");
    // While the picker is open the race options are locked, so the choice cannot be changed
    // halfway.
    EXPECT_FALSE(enabled("AllRacesBox"));
    clickGridRow(w, "RaceGrid", "Race B");
    // The second click on the same race is answered with a message, and the table keeps a single
    // row for it.
    clickGridRow(w, "RaceGrid", "Race B");
    EXPECT_EQ(m_messages.texts(), Strings{"Race Already added to list"});
    EXPECT_EQ(column("SchemeRaces", "RaceName"), Strings{"Race B"});
    m_messages.clear();
    // Ends the picking; only now may members be chosen.
    click(w, "SelCompleteBtn");
    ASSERT_TRUE(enabled("AllMembersBox"));

    // The option's caption is shown whole.
    const auto* special = control<QCheckBox>(w, "SpecialPerPositionBox");
    EXPECT_EQ(special->text(), "Special per Position");
    EXPECT_TRUE(special->isVisible());
    // cutTexts covers the whole window, but only this one option is judged here.
    for (const TextCut& cut : cutTexts(w))
        EXPECT_NE(cut.control, "SpecialPerPositionBox") << cut.describe().toStdString();
    for (const char* option : {"AllMembersBox", "AllBirdsBox", "FirstBirdBox", "NormalSchemeBox", "FixedBox"}) {
        SCOPED_TRACE(option);
        // An option is checked right before its click, so a step that failed to open the next one
        // is named by the trace.
        ASSERT_TRUE(enabled(option));
        click(w, option);
    }
    type(w, "PlacesEdit", "1x");
    // A wrong entry leaves the step open: the same button accepts the corrected number below.
    click(w, "AcceptNumberBtn");
    EXPECT_EQ(m_messages.texts(), Strings{"'1x' is not a valid integer value"});
    m_messages.clear();
    type(w, "PlacesEdit", "20");
    click(w, "AcceptNumberBtn");
    EXPECT_EQ(m_messages.texts(), Strings{"New Scheme Calculated for Races Flown"});

    // The clicks leave their traces in one register row: "Selected" from the picker, "FirstN" from
    // the first bird option, "20" from the number typed. Calc is expected to be there but empty,
    // which field() keeps apart from a missing scheme.
    const std::pair<const char*, const char*> want[] = {{"Race", "Selected"}, {"Member", "All"}, {"Bird", "All"},
                                                        {"PointBasis", "FirstN"}, {"Places", "20"},
                                                        {"PlaceFixVar", "Fixed"}, {"Calc", ""}};
    for (const auto& [f, v] : want)
        EXPECT_EQ(field("Champ", f), v) << f;
    EXPECT_TRUE(control<QLineEdit>(w, "SchemeNameEdit")->text().isEmpty());
    // Afterwards the window is back at its start panel with an empty name, ready for another
    // scheme.
    EXPECT_EQ(w.WorkPanels->front(), w.StartPanel);
    EXPECT_EQ(w.SchemeGrid->cellText(0, 0), "Champ");
    // Shows that points were really written, beyond the message that says so.
    EXPECT_FALSE(column("MainPointsRecord1", "SchemeName").empty());
}

TEST_F(SchemeWindowTest, TheListDeletesRecalculatesAndShowsDetail)
{
    addScheme("Alpha", {{"Race", "All"}, {"Member", "All"}, {"Bird", "All"}, {"PointBasis", "Spes2"}});
    addScheme("Beta", {{"Race", "Selected"}, {"Member", "SelectA"}, {"Bird", "All"}, {"PointBasis", "FirstN"},
                       {"Places", 10}});
    addScheme("");   // left by an empty packaged name: gone at the opening
    addRow("SchemeRaces", {{"SchemeName", "Beta"}, {"RaceName", "Race A"}});
    addRow("SchemeMembers", {{"SchemeName", "Beta"}, {"MemNo", "1"}, {"MemberName", "M 1"}});
    // Opened only now, after the rows are in place, because the cleaning and the first listing
    // happen at opening.
    auto& w = window();
    EXPECT_EQ(column("SchemeRegister", "SchemeName"), (Strings{"Alpha", "Beta"}));
    EXPECT_EQ(w.Label28->value(), "Alpha");
    // Alpha is displayed as the current scheme, but deleting needs a row clicked by the user.
    EXPECT_FALSE(w.DeleteBitBtn->isEnabled());

    clickGridRow(w, "SchemeGrid", "Beta");
    EXPECT_EQ(w.Label28->value(), "Beta");
    click(w, "BitBtn10");
    EXPECT_EQ(w.WorkPanels->front(), w.DetailPanel);
    EXPECT_EQ(w.Label127->text(), "Beta");
    EXPECT_EQ(w.Label133->text(), "Selected");
    // The stored "FirstN" is shown in words.
    EXPECT_EQ(w.Label135->text(), "Only First Bird Counts");
    // Races and members were selected for Beta, so both have lists to show. Its birds are "All",
    // which leaves nothing to list.
    EXPECT_TRUE(w.DetailRacesBtn->isEnabled() && w.DetailMembersBtn->isEnabled());
    EXPECT_FALSE(w.DetailBirdsBtn->isEnabled());
    EXPECT_EQ(w.DetailGrid->cellText(1, 0), "M 1");
    click(w, "DetailRacesBtn");
    EXPECT_EQ(w.DetailGrid->rowsShown(), 1);
    EXPECT_EQ(w.DetailGrid->cellText(0, 0), "Race A");

    click(w, "BitBtn4");
    EXPECT_EQ(m_messages.texts(), Strings{"Single Scheme Re-Calculated"});
    m_messages.clear();
    click(w, "ChangeBitBtn");
    EXPECT_EQ(m_messages.texts(), Strings{"All Schemes Re-Calculated"});
    EXPECT_EQ(w.Label108->value(), "");

    // The row is clicked again after the recalculations, and the ASSERT makes sure that the button
    // is ready before it is pressed.
    clickGridRow(w, "SchemeGrid", "Beta");
    ASSERT_TRUE(w.DeleteBitBtn->isEnabled());
    click(w, "DeleteBitBtn");
    EXPECT_EQ(column("SchemeRegister", "SchemeName"), Strings{"Alpha"});
    // The scheme's own races and members go with it; rows left behind would be picked up by a
    // later scheme of the same name.
    EXPECT_TRUE(column("SchemeRaces", "SchemeName").empty());
    EXPECT_TRUE(column("SchemeMembers", "SchemeName").empty());
    EXPECT_EQ(w.SchemeGrid->rowsShown(), 1);
    // Deleting withdraws the button until another row is picked.
    EXPECT_FALSE(w.DeleteBitBtn->isEnabled());
}

TEST_F(SchemeWindowTest, PackagesAndPoolsWriteThroughThePanels)
{
    auto& w = window();
    click(w, "PackageBitBtn");
    click(w, "InterClubBox");
    EXPECT_EQ(m_messages.texts(), Strings{"First enter a name for the Inter Club Competition"});
    // Refused without a name, the click also leaves the choices that follow it closed.
    EXPECT_FALSE(enabled("Inter1Box"));
    m_messages.clear();
    type(w, "PackNameEdit", "Clubs Cup");
    click(w, "InterClubBox");
    click(w, "Inter2Box");
    // The package name serves as the scheme name in the register.
    EXPECT_EQ(field("Clubs Cup", "Award"), "Inter2");
    EXPECT_EQ(w.WorkPanels->front(), static_cast<QWidget*>(w.NormalPanel));
    // The variable way stores its share in PlaceVar, where the fixed way of the first test filled
    // Places.
    click(w, "VariableBox");
    click(w, "TenBox");
    EXPECT_EQ(field("Clubs Cup", "PlaceVar"), "10%");
    EXPECT_EQ(m_messages.texts(), Strings{"New Scheme Calculated for Races Flown"});

    m_messages.clear();
    addRow("ClubProgSet", {{"PoolAmount", 1}});
    addRow("ClubProgSet", {{"PoolAmount", 2}});
    click(w, "PoolsBitBtn");
    // No level is chosen yet, so there is no table to work on and the panel says so.
    click(w, "ProgOKBtn");
    EXPECT_EQ(m_messages.texts(), Strings{"First select the Level to Apply"});
    // The level picks the table: "Club" brings up the two ClubProgSet rows added above.
    pickEntry(w, "ProgLevelCombo", "Club");
    EXPECT_EQ(w.PoolPanel->ProgGrid->rowsShown(), 2);
    type(w, "BRatioEdit", "5");
    type(w, "ERatioEdit", "2");
    click(w, "ProgOKBtn");
    EXPECT_EQ(column("ClubProgSet", "Payout"), (Strings{"2.5", "7"}));
    EXPECT_EQ(w.WorkPanels->front(), w.StartPanel);
}

// An award panel lies over the package options until its "Close": while it is up,
// Tab stops at none of them and the middle of each is the panel's, where a click
// lands; closed, the options are there again.
TEST_F(SchemeWindowTest, AnAwardPanelKeepsTheOptionsUnderItOutOfReach)
{
    auto& w = window();
    // Gives the window a known screen, since the checks below depend on where the controls lie.
    placeOn(w, screen(TestScreen::Monitor1920));
    click(w, "PackageBitBtn");
    const char* const options[] = {"SaploBox",  "InterClubBox", "Inter1Box", "Inter2Box",
                                   "Inter3Box", "UprLoftBox",   "UprAceBox", "UprTeamBox"};
    // The same checks for both award panels, each paired with its own close button.
    for (const auto& [award, close] : {std::pair{"UprBtn", "UprCloseBtn"}, {"CrpuBtn", "CrpuCloseBtn"}}) {
        SCOPED_TRACE(award);
        QTest::mouseClick(control(w, award), Qt::LeftButton);
        const QWidget* panel = control(w, "InfoPanels");
        ASSERT_TRUE(panel->isVisible());
        EXPECT_THAT(coveredTabStops(w), testing::IsEmpty());
        for (const char* option : options) {
            const QWidget* box = control(w, option);
            // childAt gives the topmost visible child at a point, the widget a real click would
            // reach. The option's middle is first mapped into the window's coordinates, which
            // childAt expects.
            const QWidget* at = w.childAt(box->mapTo(&w, box->rect().center()));
            // The widget found has to lie inside the panel. A null result, or the option itself,
            // fails.
            EXPECT_TRUE(at && panel->isAncestorOf(at)) << option;
        }
        QTest::mouseClick(control(w, close), Qt::LeftButton);
        EXPECT_TRUE(control(w, "SaploBox")->isVisible());
        // With the panel closed the options can be reached by Tab again, and none of them may
        // still be covered.
        EXPECT_THAT(coveredTabStops(w), testing::IsEmpty());
    }
    EXPECT_TRUE(m_messages.none());
}

TEST_F(SchemeWindowTest, HelpOpensFromThePackagesAndPrintsItsPicture)
{
    auto& w = window();
    click(w, "PackageBitBtn");
    ModalScript modals;
    // Scripted before the click, because a modal dialog holds the caller until it is closed; the
    // checks run while it is open.
    modals.then([](QDialog& help) {
        EXPECT_EQ(help.objectName(), "SchemeHelp");
        EXPECT_EQ(help.windowTitle(), "Help on Creating Schemes and Competitions");
        // Compared letter by letter with the labels, so the spelling has to be the one the window
        // shows.
        for (const char* heading : {"Gerneral Overview", "Progresive Pools"}) {
            bool found = false;
            for (const QLabel* label : help.findChildren<QLabel*>())
                found = found || label->text() == heading;
            EXPECT_TRUE(found) << heading;
        }
    });
    click(w, "HelpBtn");
    // Without this the test would also pass if no dialog came up, since the checks inside the
    // script would not have run.
    EXPECT_EQ(modals.dialogsShown(), 1);

    // Declared outside the block below, so the folder is still there when the file is measured.
    TempFolder out;
    const QString pdf = QString::fromStdString(out.str() + "/help.pdf");
    {
        // The block ends the writer's life before the size is read, so the PDF is finished and
        // closed by then.
        TSchemeHelp help;
        QPdfWriter writer(pdf);
        EXPECT_TRUE(help.printTo(writer));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// "N O" on either pools panel computes nothing: the picker's list panel comes up
// in the work area's lower part and the pools panel stays as it was.
TEST_F(SchemeWindowTest, NoOnAPoolsPanelBringsTheListPanelForward)
{
    // Pool "A" has the value 5 in the set and 1 in the race's row. The 1 has to survive the "N O".
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5}, {"P1st", 60}});
    addRow("ClubNormalPools1", {{"RaceName", "Race A"}, {"Name", "A"}, {"Value", 1}});
    addRow("ClubProgSet", {{"PoolAmount", 2}});
    // The controls for one kind of pools: the button that opens it, its level list, its "N O"
    // button and its panel.
    struct Way {
        const char* pools;
        const char* level;
        const char* no;
        const char* panel;
    };
    const Way ways[] = {{"NormalPoolsBtn", "NormalLevelCombo", "NormalNOBtn", "NormalPoolPanel"},
                        {"ProgPoolsBtn", "ProgLevelCombo", "ProgNOBtn", "ProgPoolPanel"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.no);
        // Starts each way with a new window, so panels left open by the first cannot pass for the
        // second's; the tables keep their rows.
        m_window.reset();
        auto& w = window();
        click(w, "PoolsBitBtn");
        click(w, way.pools);
        pickEntry(w, way.level, "Club");
        ASSERT_TRUE(control(w, way.no)->isVisible());
        // The help panel has to be up beforehand, otherwise its absence after the click would
        // prove nothing.
        ASSERT_TRUE(control(w, "HelpPanel")->isVisible());
        click(w, way.no);
        EXPECT_TRUE(control(w, "ListPanel")->isVisible());
        EXPECT_FALSE(control(w, "HelpPanel")->isVisible());
        EXPECT_FALSE(control(w, "StartPanel")->isVisible());
        EXPECT_TRUE(control(w, way.panel)->isVisible());
        // Both tables are checked on both ways, so neither button may touch the other's pools.
        // Cost was not set in the added row and must stay empty.
        EXPECT_EQ(column("ClubNormalPools1", "Value"), Strings{"1"});
        EXPECT_EQ(column("ClubProgSet", "Cost"), Strings{""});
    }
    EXPECT_TRUE(m_messages.none());
}
