/*
 * Exercises the option window of an open organisation, from clicks on its labels to the windows,
 * dialogs, messages and table rows that follow. Tests open an organisation through
 * openFirstTime(), queue a step for each modal dialog they expect, click, and compare the recorded
 * messages. To reach a certain state they post rows straight into the tables and often pick the
 * organisation again, so that the showing step sees them. Leaving drops the alias, and later reads
 * go by folder. Two derived fixtures change the window makers before the program starts.
 */
#include "option_window_fixture.h"

#include "app/THoofWindow.h"
#include "app/TCorruptWindow.h"
#include "app/TVasteOpsitWindow.h"
#include "app/option_window_labels.h"
#include "catalogue/catalogue_files_data.h"
#include "league/TRedevCalcWindow.h"
#include "race/race_file.h"
#include "store/engine.h"
#include "store/table.h"
#include "store/write_refusal.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <fstream>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <filesystem>
#include <tuple>

using testsupport::click;
using testsupport::control;

namespace {

// Reads the colour from the label's palette, so the checks do not depend on rendered pixels or
// fonts.
QColor captionColour(const QWidget& label) { return label.palette().color(QPalette::WindowText); }

}

TEST_F(OptionWindowTest, FirstOpeningAsksByLevelInOrderAndTheSecondAsksNothing)
{
    struct Case {
        const char* addLabel;
        const char* list;
        const char* name;
        // Serves twice: its size is the number of dialog steps to queue, and its content is the
        // order in which the dialogs must come up.
        std::vector<QString> dialogs;
        const char* title;
        bool preRace;
    };
    // Each level asks for the fixed information first. The club stops there, while the other three
    // go on to one list dialog, which for the combine is FedLysWindow and not KlubLysWindow.
    const Case cases[] = {
        {"ClubLable", "ClubCombo", "Kestrels", {"VasteOpsitWindow"}, "Club Level", true},
        {"DivLable", "SecCombo", "Northern", {"VasteOpsitWindow", "KlubLysWindow"}, "Division / Section", false},
        {"FedLable", "FedCombo", "Highveld", {"VasteOpsitWindow", "KlubLysWindow"}, "Union / Federation", false},
        {"CombineLable", "ComCombo", "Western", {"VasteOpsitWindow", "FedLysWindow"}, "Combine Level", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        std::vector<std::string> fixedRowWhenAsked;
        // The fixed information completes the row posted for it, here with another name.
        const auto dialogs = openFirstTime(c.addLabel, c.list, c.name, static_cast<int>(c.dialogs.size()),
                                           [&](QDialog& dialog) {
                                               // The step runs for every dialog of the opening.
                                               // Without this return the second dialog of
                                               // "Northern" would read the row again and overwrite
                                               // the recorded "Northern" with "Northern RPC".
                                               if (dialog.objectName() != "VasteOpsitWindow")
                                                   return;
                                               // Read before the edit below, so it holds the name
                                               // the opening itself posted.
                                               fixedRowWhenAsked = column("FixList", "OrgName");
                                               store::Table fixList("Pavset1", "FixList");
                                               fixList.open();
                                               fixList.edit();
                                               fixList.setString("OrgName", name + " RPC");
                                               fixList.post();
                                           });
        EXPECT_EQ(dialogs, c.dialogs);
        // Exactly one row, with the picked name, must be there by the time the fixed information
        // is asked for.
        EXPECT_EQ(fixedRowWhenAsked, std::vector<std::string>{name});
        ASSERT_TRUE(option().isVisible());
        EXPECT_EQ(control<QLabel>(option(), "KlubTag")->text(), QString::fromStdString(name + " RPC"));
        EXPECT_EQ(control<QLabel>(option(), "HoofLable")->text(), c.title);
        EXPECT_EQ(control<QLabel>(option(), "Label4")->text(),
                  QString::fromStdString(ui::shared().baseFolder + "/" + race::names(ui::shared().level()->level).folder + "/" + name));
        EXPECT_EQ(control(option(), "Label10")->isVisible(), c.preRace);

        exitOption();
        pick(c.list, c.name);   // no dialog is scripted: one coming up fails the test
        EXPECT_TRUE(option().isVisible());
        EXPECT_EQ(control<QLabel>(option(), "KlubTag")->text(), QString::fromStdString(name + " RPC"));
        exitOption();
    }
    EXPECT_TRUE(messages.none());
    // No race was ever added, so none of the eight openings had a reason to run the REDEV step.
    EXPECT_EQ(redevMode(), "");
}

TEST_F(OptionWindowTest, LabelsRefuseUntilTheirTablesHaveRows)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    const std::string members = "First enter in Member/Flyer Register!";
    const std::string races = "First enter in Race Program Races!";
    struct Guarded {
        const char* label;
        // The refusals at stage 0 and at stage 1. There is no text for stage 2, where no label may
        // refuse.
        std::string whenEmpty, whenRacesOnly;
    };
    // SchemeCreateButton looks at the races before the members: it names the races while both
    // registers are empty and the members once a race is there. The other three name the members
    // both times.
    const Guarded guarded[] = {
        {"Distancebutton", members, members},
        {"BirdRegButton", members, members},
        {"CalcRaceButton", members, members},
        {"SchemeCreateButton", races, members},
    };
    // Gives the message expected from a label at a stage. A label that is not in the list gives an
    // empty string at every stage, which means that its click must stay silent.
    auto refusal = [&](const char* label, int stage) -> std::string {
        // The string_view makes this a comparison of characters; two bare char pointers would be
        // compared by address.
        for (const auto& g : guarded)
            if (std::string_view(label) == g.label)
                return stage == 0 ? g.whenEmpty : stage == 1 ? g.whenRacesOnly : "";
        return "";
    };

    // The stages build on each other. Rows added at one stage stay for the next, so stage 2 has
    // both a race and a member.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage == 0 ? "empty registers" : stage == 1 ? "races only" : "races and members");
        if (stage == 1)
            addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Young Birds"}});
        if (stage == 2)
            addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
        for (const auto& label : app::optionLabels) {
            const std::string_view name = label.name;
            // Exit, the clearing, the repair's questions and the fixed information have their own tests.
            if (name == "OpsieExitButton" || name == "Label3" || name == "Label6" || name == "FixInfoButton")
                continue;
            SCOPED_TRACE(label.name);
            // Clearing before every click lets the comparison below look at the messages of this
            // one label.
            messages.clear();
            // The bird register asks for its registration criteria first, at every showing.
            if (stage == 2 && name == "BirdRegButton")
                modals.then([](QDialog& criteria) { EXPECT_EQ(criteria.objectName(), "NomSpecifyWindow"); });
            // The import asks which checks to run first, at every showing.
            if (name == "Label7")
                modals.then([](QDialog& checks) { EXPECT_EQ(checks.objectName(), "CheckValueWindow"); });
            if (name == "Label9")
                modals.then([](QDialog& extraction) { EXPECT_EQ(extraction.objectName(), "FilterResult"); });
            // A modal dialog runs inside this click, so its step has to be queued by now.
            click(option(), label.name);
            const std::string want = refusal(label.name, stage);
            EXPECT_EQ(messages.texts(), want.empty() ? std::vector<std::string>{} : std::vector<std::string>{want});
            EXPECT_TRUE(option().isVisible());
        }
    }
}

TEST_F(OptionWindowTest, CalculateRacesOpensOnceTheMemberRegisterHasRows)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    click(option(), "CalcRaceButton");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"First enter in Member/Flyer Register!"});
    // The window is found even though the click was refused, because it is created apart from
    // being shown. The refusal shows in its staying hidden.
    QWidget* races = ui::windows()->find("RaceCalc1Window");
    ASSERT_NE(races, nullptr);
    EXPECT_FALSE(races->isVisible());

    messages.clear();
    addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
    click(option(), "CalcRaceButton");
    EXPECT_TRUE(races->isVisible());
    EXPECT_TRUE(messages.none());
    // Leaving the organisation closes it, which settles the races and says so.
    exitOption();
    EXPECT_FALSE(races->isVisible());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All"});
}

TEST_F(OptionWindowTest, RacePlacesAreSeededOnlyWhileEmpty)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    // The first opening found no races, so there was nothing to seed from.
    EXPECT_TRUE(column("RacePlaces", "RaceName").empty());
    exitOption();

    // The races go in while the organisation is closed, so the next pick is the first showing step
    // to see them.
    addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Old Birds"}});
    addRow("RaceMap1", {{"RaceName", "Beaufort West"}, {"RaceType", "Old Birds"}});
    addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Young Birds"}});
    addRow("RaceMap1", {{"RaceName", "Alpha"}, {"RaceType", "Young Birds"}});
    pick("ClubCombo", "Kestrels");
    // Four race rows give three places. Kimberley is there twice, for old and for young birds, but
    // a place is kept per name and not per type.
    EXPECT_EQ(column("RacePlaces", "RaceName"), (std::vector<std::string>{"Alpha", "Beaufort West", "Kimberley"}));
    EXPECT_EQ(column("RacePlaces", "Places"), (std::vector<std::string>(3, "")));   // left empty
    exitOption();

    // A table with rows is left as it is, races missing from it or not.
    for (const char* race : {"Alpha", "Kimberley"}) {
        store::Table places(ui::shared().organisationFolder, "RacePlaces");
        places.open();
        // The key search puts the table on the row that is to be deleted, and the ASSERT ends the
        // test on a miss before deleteRow() is reached.
        ASSERT_TRUE(places.findKey({std::string(race)}));
        places.deleteRow();
    }
    addRow("RaceMap1", {{"RaceName", "Zwartkop"}, {"RaceType", "Old Birds"}});
    pick("ClubCombo", "Kestrels");
    // Of the three seeded rows one is left, and that is enough to stop the seeding. Alpha,
    // Kimberley and the new Zwartkop are all in RaceMap1 and still do not appear.
    EXPECT_EQ(column("RacePlaces", "RaceName"), std::vector<std::string>{"Beaufort West"});
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, RedevStepRunsAtAClubOpeningWithSettledRacesAndAnEmptyLeague)
{
    // Both organisations get the same settled race and the same result row, so a different outcome
    // later can come only from the level.
    for (const auto& [addLabel, list, name, dialogs] :
         {std::tuple{"ClubLable", "ClubCombo", "Kestrels", 1}, std::tuple{"FedLable", "FedCombo", "Highveld", 2}}) {
        openFirstTime(addLabel, list, name, dialogs);
        addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Old Birds"}, {"Flown", "Y"}});
        const auto level = race::findLevel(ui::shared().organisationLevel);
        ASSERT_TRUE(level);
        // The race has a table of its own, named after it, which must exist before the next call
        // can add a row to it.
        EXPECT_FALSE(race::createRaceFile(ui::shared().organisationFolder, "Kimberley", *level));
        addRow("Kimberley", {{"MemNo", "7"}, {"Letters", "ZA"}, {"Year", "2024"}, {"RingNo", "100"},
                             {"Velocity", "1250"}, {"Distance", "350"}, {"ClubPigeons", "40"}});
        exitOption();
    }
    // The races were added after each first opening had finished, so neither opening could find a
    // settled one.
    EXPECT_EQ(redevMode(), "");

    pick("FedCombo", "Highveld");
    exitOption();
    EXPECT_EQ(redevMode(), "");   // a federation never runs it here
    EXPECT_TRUE(column("RedevShort", "RingNo").empty());

    pick("ClubCombo", "Kestrels");
    EXPECT_EQ(redevMode(), "Yes");
    // The race holds one result row, so the league and its sum get one row each.
    EXPECT_EQ(column("RedevShort", "ClubEfficient"), std::vector<std::string>{"25"});
    EXPECT_EQ(column("RedevMiddleSum", "Score"), std::vector<std::string>{"1"});
    exitOption();

    // With the league filled, the next opening leaves it alone.
    persistent<TRedevCalcWindow>().Label1->clear();
    // The label was cleared just before this pick. If the step ran again it would write its mode
    // there, so an empty text afterwards shows that it did not run.
    pick("ClubCombo", "Kestrels");
    EXPECT_EQ(redevMode(), "");
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, LeavingDropsTheAliasAndClosesTheWorkingWindows)
{
    auto& fixedInformation = persistent<TVasteOpsitWindow>();
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    // Both ways out are held to the same checks, so the close box cannot skip anything that Exit
    // does.
    const Way ways[] = {
        {"Exit", [&] { exitOption(); }},
        {"close box", [&] { option().close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        click(option(), "FixInfoButton");
        ASSERT_TRUE(fixedInformation.isVisible());
        // Emptied by hand, so that finding "Kestrels" in it after the next pick proves that the
        // caption was written again and is not a leftover.
        control<QLabel>(option(), "KlubTag")->clear();

        way.leave();
        EXPECT_FALSE(option().isVisible());
        EXPECT_FALSE(fixedInformation.isVisible());
        EXPECT_FALSE(store::engine().hasAlias("Pavset1"));
        EXPECT_TRUE(control(window(), "ClubCombo")->isEnabled());
        // Leaving keeps the shared values of the last organisation. The lines below rely on that
        // when they use its folder while nothing is open.
        EXPECT_EQ(ui::shared().organisationName(), "Kestrels");

        // Picked again: the alias is back and the showing step runs once more.
        store::Table(ui::shared().organisationFolder, "RacePlaces").emptyTable();
        // RacePlaces is empty at this point, so the seeding will run at the next pick and serves
        // as the sign that the showing step took place. The race is named after the way out, which
        // gives each round a new name.
        addRow("RaceMap1", {{"RaceName", way.what}, {"RaceType", "Old Birds"}});
        pick("ClubCombo", "Kestrels");
        EXPECT_TRUE(option().isVisible());
        EXPECT_EQ(store::engine().aliasFolder("Pavset1"), ui::shared().organisationFolder);
        EXPECT_EQ(control<QLabel>(option(), "KlubTag")->text(), "Kestrels");
        EXPECT_FALSE(column("RacePlaces", "RaceName").empty());
    }
    EXPECT_TRUE(messages.none());
}

// A full disk left a job half written and its put-back failed: the folder takes
// no writes until the organisation is opened again. A working window's write is
// told so, and the user is taken back to the main window to open it again.
TEST_F(OptionWindowTest, AWriteRefusedUntilTheNextOpeningClosesBackToTheMainWindow)
{
    auto& fixedInformation = persistent<TVasteOpsitWindow>();
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    {
        // The table is confined to this block, so it is destroyed before the fixed information
        // window comes to use FixList.
        store::Table fix(ui::shared().organisationFolder, "FixList");
        fix.open();
        fix.edit();
        fix.setString("Province", "Gauteng");
        fix.post();
    }
    click(option(), "FixInfoButton");
    ASSERT_TRUE(fixedInformation.isVisible());
    const std::string refusal = "The disk is full: nothing more can be written in the folder "
        + ui::shared().organisationFolder + ". The job will be put back at the next opening of the organisation.";
    // The refusal is registered for this folder together with its text, and the same text must
    // reach the user unchanged.
    store::refuseWrites(ui::shared().organisationFolder, refusal);

    testsupport::type(fixedInformation, "RaceSecEdit", "Somebody Else");
    click(fixedInformation, "FixOKButton");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{refusal});
    EXPECT_FALSE(fixedInformation.isVisible());
    EXPECT_FALSE(option().isVisible());
    // The two windows of the organisation are gone but the program is not: the main window has to
    // be there for the next pick.
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(store::engine().hasAlias("Pavset1"));

    // Opened again: the folder takes writes.
    pick("ClubCombo", "Kestrels");
    ASSERT_TRUE(option().isVisible());
    click(option(), "FixInfoButton");
    testsupport::type(fixedInformation, "RaceSecEdit", "Somebody Else");
    click(fixedInformation, "FixOKButton");
    EXPECT_FALSE(fixedInformation.isVisible());
    // The same text typed before the refusal was not kept by the window's save; this time the
    // write reaches the table.
    EXPECT_EQ(column("FixList", "RaceSec"), std::vector<std::string>{"Somebody Else"});
    // The messages were not cleared since the refusal, so a count of one means that neither the
    // new opening nor the second save said anything.
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(OptionWindowTest, TheMemberRegisterOpensFromItsLabelAndClosesWithTheOrganisation)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    // Maroon is the colour of a label whose window the program can make.
    EXPECT_EQ(captionColour(*control(option(), "MemberButton")), QColor(128, 0, 0));
    addRow("DistPoint", {{"RaceName", "Colesburg"}});
    addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
    click(option(), "MemberButton");
    QWidget* memberWindow = ui::windows()->find("MemberWindow");
    ASSERT_NE(memberWindow, nullptr);
    EXPECT_TRUE(memberWindow->isVisible());

    // Its close step still reaches the organisation's tables.
    exitOption();
    EXPECT_FALSE(memberWindow->isVisible());
    // One member and one race point end up as one distance row. It is read by folder, as the alias
    // went when the organisation was left.
    EXPECT_EQ(column("DistanceRecord", "MemNo"), std::vector<std::string>{"17"});
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, DistanceAndRaceProgramOpenTheirWindowsAndCloseWithTheOrganisation)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    click(option(), "Distancebutton");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"First enter in Member/Flyer Register!"});
    // The refused click leaves the window hidden, yet it can be found, and the same pointer serves
    // for the checks after the second click.
    QWidget* distance = ui::windows()->find("DistanceCalcWindow");
    ASSERT_NE(distance, nullptr);
    EXPECT_FALSE(distance->isVisible());

    messages.clear();
    addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
    click(option(), "Distancebutton");
    EXPECT_TRUE(distance->isVisible());
    // Without a station the programme explains them and opens the station window.
    click(option(), "RaceProgramButton");
    QWidget* programme = ui::windows()->find("RaceAddWindow");
    QWidget* station = ui::windows()->find("NewRacePointWindow");
    EXPECT_TRUE(programme->isVisible());
    EXPECT_TRUE(station->isVisible());
    // Helpers bring back the windows they stood in for; leaving closes those too.
    click(*distance, "BitBtn2");
    EXPECT_FALSE(distance->isVisible());

    exitOption();
    // Walks every window created so far instead of naming them, so a window added to the program
    // later is covered too. HoofWindow is the one allowed to stay visible.
    for (const QWidget* w : ui::windows()->created())
        EXPECT_FALSE(w->isVisible() && w->objectName() != "HoofWindow") << w->objectName().toStdString();
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, ThePreRaceCaptureOpensFromItsLabelAndClosesWithTheOrganisation)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    EXPECT_EQ(captionColour(*control(option(), "Label10")), QColor(128, 0, 0));
    // The capture label does not ask for members, so a race is all that is set up for it.
    addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Normal Program Races"}});
    click(option(), "Label10");
    QWidget* capture = ui::windows()->find("PreRace");
    ASSERT_NE(capture, nullptr);
    EXPECT_TRUE(capture->isVisible());
    EXPECT_EQ(capture->windowTitle(), "PreRace");

    exitOption();
    EXPECT_FALSE(capture->isVisible());
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, TheExchangeWindowsOpenFromTheirLabelsAndFromBasketing)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    click(option(), "ResultTransferButton");
    QWidget* mail = ui::windows()->find("ResultTransferWindow");
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->isVisible());
    click(option(), "PCButton");
    QWidget* exportWindow = ui::windows()->find("PCTransferWindow");
    ASSERT_NE(exportWindow, nullptr);
    EXPECT_TRUE(exportWindow->isVisible());
    // The same window has to come up again from basketing, this time as a modal dialog, so the
    // showing from the label is ended first.
    exportWindow->close();

    click(option(), "BasketButton");
    QWidget* basketing = ui::windows()->find("BBasketWindow");
    ASSERT_NE(basketing, nullptr);
    EXPECT_TRUE(control(*basketing, "TransferBitBtn")->isEnabled());
    QString shown;
    // The step only notes the name. It is queued before the click because the dialog runs inside
    // it.
    modals.then([&](QDialog& dialog) { shown = dialog.objectName(); });
    click(*basketing, "TransferBitBtn");
    EXPECT_EQ(shown, "PCTransferWindow");

    exitOption();
    EXPECT_FALSE(mail->isVisible());
    EXPECT_TRUE(messages.none());
}

TEST_F(OptionWindowTest, OpeningAnotherOrganisationClosesTheWorkingWindows)
{
    // Falcons is added but not opened here, so the pick further down is its first opening and
    // brings up one dialog.
    add("ClubLable", "Falcons");
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    auto& fixedInformation = persistent<TVasteOpsitWindow>();
    option().hide();   // left without its close step: the working window stays up
    fixedInformation.show();
    // An empty step is enough to let the one first-time dialog pass.
    modals.then([](QDialog&) {});
    pick("ClubCombo", "Falcons");
    EXPECT_FALSE(fixedInformation.isVisible());
    EXPECT_EQ(control<QLabel>(option(), "KlubTag")->text(), "Falcons");
}

// A showing step that fails on a damaged FixList shows the engine's message and
// leaves no caption of the organisation opened before.
TEST_F(OptionWindowTest, AFailedShowingStepLeavesNoNameOfTheLastOrganisation)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    exitOption();
    add("ClubLable", "Falcons");
    modals.then([](QDialog&) {});
    // This full opening comes before the damage, so FixList exists and the later pick has no
    // first-time dialog to ask.
    pick("ClubCombo", "Falcons");
    exitOption();
    const std::string fixList = ui::shared().organisationFolder + "/FixList.db";
    // Opening with trunc drops the old content. The temporary stream is closed at the end of the
    // statement, so the damage is on disk before the next pick.
    std::ofstream(fixList, std::ios::trunc) << "not a table";

    messages.clear();
    pick("ClubCombo", "Falcons");
    // ASSERT rather than EXPECT, because the next line reads the first message.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("FixList"), std::string::npos);
    // Both captions must be empty, although the opening before had filled them.
    EXPECT_TRUE(control<QLabel>(option(), "KlubTag")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(option(), "HoofLable")->text().isEmpty());
}

TEST_F(OptionWindowTest, CorrectCurruptIndexAsksFirstAndOpensTheRepairOnYes)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    auto& repair = persistent<TCorruptWindow>();
    // "No" comes first, so the repair window is still hidden when the "Yes" round begins and its
    // appearance can be put down to that answer.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        messages.clear();
        // The answer has to be waiting before the click, as the question is asked inside it.
        messages.answer({yes});
        click(option(), "Label6");
        const std::vector<std::string> asked{
            "When you open the program, this option must be used first. If you operated on the program, close the "
            "program and open it again and then go to this option first",
            "Did you open the program anew without operating any options?"};
        // The notice and the question appear in this order whatever the answer is; the answer
        // decides only whether the repair window opens.
        EXPECT_EQ(messages.texts(), asked);
        EXPECT_EQ(messages.shown().back().kind, testsupport::ScriptedMessages::Kind::Question);
        EXPECT_TRUE(option().isVisible());
        EXPECT_EQ(repair.isVisible(), yes);
    }
    // A working window: leaving the organisation takes it down.
    exitOption();
    EXPECT_FALSE(repair.isVisible());
}

// The clearing comes up modally; one that ran closes the organisation, one that
// was turned down leaves everything as it was.
TEST_F(OptionWindowTest, NewSeasonClearingClosesTheOrganisationOnlyWhenItRan)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    // The refused round has to come first. The accepted one closes the organisation, and after it
    // there would be no option window left to click.
    for (const bool ran : {false, true}) {
        SCOPED_TRACE(ran ? "cleared" : "turned down");
        QString shown;
        modals.then([&](QDialog& dialog) {
            shown = dialog.objectName();
            // Accepting stands in for a clearing that ran and rejecting for one that was turned
            // down. The option window acts on that outcome alone.
            if (ran)
                dialog.accept();
            else
                dialog.reject();
        });
        click(option(), "Label3");
        EXPECT_EQ(shown, "ClearDataWindow");
        EXPECT_EQ(option().isVisible(), !ran);
        EXPECT_EQ(store::engine().hasAlias("Pavset1"), !ran);
    }
}

// The clearing is refused up front by what the last opening found, not by an
// opening before it: an organisation opened only shown and then writable again.
TEST_F(OptionWindowTest, NewSeasonClearingGoesByWhatTheLastOpeningFound)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    exitOption();
    // The path is worked out while the organisation is closed; the shared values still hold its
    // folder.
    const std::string registerFile =
        store::Table(ui::shared().organisationFolder, catalogue::kFilesDataTable).filePath();
    // The order matters: the second round can show that an earlier finding is dropped only if the
    // first one found the register read-only. It also leaves the file writable again at the end.
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "its register marked read-only" : "writable again");
        // Adds or removes only the owner's write bit and leaves the other permissions as they are.
        std::filesystem::permissions(registerFile, std::filesystem::perms::owner_write,
                                     marked ? std::filesystem::perm_options::remove
                                            : std::filesystem::perm_options::add);
        pick("ClubCombo", "Kestrels");
        // Cleared after the pick and not before it, so anything the opening itself says about a
        // read-only organisation is not counted against the click.
        messages.clear();
        QString shown;
        // In the marked round no step is queued, since the click must be refused before any dialog
        // comes up.
        if (!marked)
            modals.then([&](QDialog& dialog) {
                shown = dialog.objectName();
                dialog.reject();
            });
        click(option(), "Label3");
        EXPECT_EQ(shown, marked ? "" : "ClearDataWindow");
        const std::vector<std::string> told = messages.texts();
        EXPECT_EQ(told.size(), marked ? 1u : 0u);
        // The EXPECT above does not stop the test, so the list is checked again before its first
        // entry is read.
        if (marked && !told.empty()) {
            const std::string named = "The organisation in " + ui::shared().organisationFolder + " can only be shown";
            // A reverse search limited to position 0 tests for a prefix: it gives 0 if the message
            // begins with the text and npos otherwise. The wording after the prefix is left open.
            EXPECT_EQ(told[0].rfind(named, 0), 0u) << told[0];
        }
        exitOption();
    }
}

TEST_F(OptionWindowTest, HelpComesUpModallyForOneUse)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    QString shown;
    // A QPointer turns null by itself when its object is destroyed, which a plain pointer could
    // not show.
    QPointer<QDialog> help;
    modals.then([&](QDialog& dialog) {
        shown = dialog.objectName();
        help = &dialog;
    });
    click(option(), "BitBtn1");
    EXPECT_EQ(shown, "MainHelp");
    EXPECT_TRUE(help.isNull());   // destroyed once closed
}

namespace {

// Every label of the option window has its window now: this program lacks the
// scheme results' maker, as a program before those windows did.
std::vector<ui::PersistentWindow> withoutSchemeMenu(std::vector<ui::PersistentWindow> order)
{
    // The entry stays in the list and loses only its maker, so the program still knows the window
    // but cannot build it. The list is taken by value, so the caller's copy is untouched.
    for (auto& w : order)
        if (std::string_view(w.className) == "TSchemeMenuWindow")
            w.make = {};
    return order;
}

// Takes effect because OptionWindowTest::SetUp() asks the virtual windowOrder() before it starts
// the program.
class OptionWindowUnbuiltTest : public OptionWindowTest {
protected:
    std::vector<ui::PersistentWindow> windowOrder() const override
    {
        return withoutSchemeMenu(app::persistentWindows());
    }
};

}

TEST_F(OptionWindowUnbuiltTest, CaptionsTurnRedUnderTheMouseAndBackOverTheBackground)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    auto* fixInfo = control(option(), "FixInfoButton");
    // This variable holds the SchemePointsButton label, whose window has no maker in this fixture.
    auto* distance = control(option(), "SchemePointsButton");
    const QColor maroon(128, 0, 0);
    EXPECT_EQ(captionColour(*fixInfo), maroon);
    EXPECT_NE(captionColour(*distance), maroon);   // greyed: its window is not built

    // The event is sent straight to the labels, so the test does not depend on where the real
    // pointer is. Both get the same event, and only the label with a window may react.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(fixInfo, &enter);
    QApplication::sendEvent(distance, &enter);
    EXPECT_EQ(captionColour(*fixInfo), QColor(Qt::red));
    EXPECT_NE(captionColour(*distance), QColor(Qt::red));

    // A move that reaches the window from over a label leaves the label red.
    const QPointF overLabel = fixInfo->geometry().center();
    // The label's geometry is in the coordinates of its parent, so its centre can serve as a
    // position for the window, and mapToGlobal gives the matching screen point.
    QMouseEvent fromLabel(QEvent::MouseMove, overLabel, option().mapToGlobal(overLabel), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&option(), &fromLabel);
    EXPECT_EQ(captionColour(*fixInfo), QColor(Qt::red));

    QMouseEvent background(QEvent::MouseMove, QPointF(1, 1), option().mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    // Makes sure that the point really is bare background. If a layout ever put a label there, the
    // test would end here and not fail on the colour.
    ASSERT_EQ(option().childAt(1, 1), nullptr);
    QApplication::sendEvent(&option(), &background);
    EXPECT_EQ(captionColour(*fixInfo), maroon);
}

namespace {

// The program with stand-in makers: a plain window for the member register, a
// dialog for the extraction, and the import's two; the scheme results unbuilt.
class OptionWindowMakersTest : public OptionWindowTest {
protected:
    std::vector<ui::PersistentWindow> windowOrder() const override
    {
        auto order = app::persistentWindows();
        // Replaces the maker of the entry with this class name. A name that is not in the list
        // changes nothing and gives no error, so the names below must match the program's exactly.
        const auto give = [&order](const char* className, std::function<QWidget*()> make) {
            for (auto& w : order)
                if (std::string_view(w.className) == className)
                    w.make = std::move(make);
        };
        // Returns a maker and not a widget, so nothing is created until the program calls it. The
        // name is captured as a bare pointer, which holds because string literals are passed in.
        const auto widget = [](const char* name) {
            return [name] {
                auto* w = new QWidget;
                // The object name is what the tests later use to find the window.
                w->setObjectName(QLatin1String(name));
                return w;
            };
        };
        const auto dialog = [](const char* name) {
            return [name]() -> QWidget* {
                auto* d = new QDialog;
                d->setObjectName(QLatin1String(name));
                return d;
            };
        };
        give("TMemberWindow", widget("MemberWindow"));
        give("TFilterResult", dialog("FilterResult"));
        give("TCheckValueWindow", dialog("CheckValueWindow"));
        give("TTransferCalcWindow", widget("TransferCalcWindow"));
        // The scheme results lose their maker here too, so one run can compare labels that have a
        // window with one that has none.
        return withoutSchemeMenu(std::move(order));
    }
};

}

TEST_F(OptionWindowMakersTest, ALabelOpensItsWindowOnceTheProgramHasAMakerForIt)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    const QColor maroon(128, 0, 0);
    EXPECT_EQ(captionColour(*control(option(), "MemberButton")), maroon);
    EXPECT_EQ(captionColour(*control(option(), "Label9")), maroon);
    EXPECT_EQ(captionColour(*control(option(), "PrintingButton")), maroon);
    EXPECT_NE(captionColour(*control(option(), "SchemePointsButton")), maroon);

    click(option(), "MemberButton");
    EXPECT_TRUE(ui::windows()->find("MemberWindow")->isVisible());
    click(option(), "PrintingButton");
    EXPECT_TRUE(ui::windows()->find("PrintWindow")->isVisible());

    // Collects the names over both clicks, so the one comparison at the end checks the order and
    // also that each dialog came up once.
    std::vector<QString> modal;
    modals.then([&](QDialog& d) { modal.push_back(d.objectName()); });
    click(option(), "Label9");
    modals.then([&](QDialog& d) {
        modal.push_back(d.objectName());
        // The import window comes up only once the check window has closed.
        EXPECT_FALSE(ui::windows()->find("TransferCalcWindow")->isVisible());
    });
    click(option(), "Label7");
    EXPECT_EQ(modal, (std::vector<QString>{"FilterResult", "CheckValueWindow"}));
    // Checked after the click has returned, when the check dialog is closed. Together with the
    // check inside the step this fixes the order of the two windows.
    EXPECT_TRUE(ui::windows()->find("TransferCalcWindow")->isVisible());
    EXPECT_TRUE(messages.none());
}
