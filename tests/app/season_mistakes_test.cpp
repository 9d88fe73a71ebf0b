// A season's ordinary mistakes, put right the ways the README gives, on the
// user's path through the windows: a bird typed wrong or under the wrong member
// typed again, the bird of a number registered twice picked and the wrong ring
// removed from the register, a wrong release corrected after birds were
// clocked, a member added twice and a member deleted, a race gone on with in a
// later run, a new season with last season printed from a copy, and a race
// file the clearing kept left to last season. Each ends with the figures of the
// race typed right, and every caption and message met on the way is the one the
// README quotes.
#include "file_bytes.h"
#include "first_result_fixture.h"
#include "temp_folder.h"
#include "typed_keys.h"

#include "racecalc/TRaceCalc1Window.h"
#include "racecalc/bird_line.h"
#include "racecalc/member_distance.h"
#include "registers/TBirdRegisterWindow.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TMemberWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"
#include "results/TRaceResultWindow.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace firstresult;
using testsupport::click;
using testsupport::type;

namespace {

// The race's birds as "member ring letters year velocity", in key order.
std::vector<std::string> raceBirds(const char* race = raceName)
{
    store::Table birds(ui::shared().organisationFolder, race);
    birds.open();
    std::vector<std::string> rows;
    for (birds.first(); !birds.eof(); birds.next())
        rows.push_back(birds.asString("MemNo") + " " + birds.asString("RingNo") + " " + birds.asString("Letters")
                       + " " + birds.asString("Year") + " " + birds.asString("Velocity"));
    return rows;
}

// A field of the bird line clicked into and what it holds selected (Ctrl+A).
void selectField(QLineEdit* field)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
}

// Keys as readmeKeys gives them, typed into whatever has the focus; a Ctrl+A
// selects what the field holds.
void typeReadmeKeys(const std::string& keys)
{
    for (const char key : keys) {
        if (key == selectAllKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        else
            testsupport::typeWithTabs(std::string(1, key).c_str());
    }
}

// The caption of a field, shown beside it in the window and quoted by the README.
void expectCaptionQuoted(const QWidget& window, const char* caption)
{
    bool shown = false;
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown = shown || label->text() == QLatin1String(caption);
    EXPECT_TRUE(shown) << caption << " is not shown";
    EXPECT_TRUE(readmeQuotes(QLatin1String(caption))) << caption;
}

// A question answered Yes, whose first sentence (up to its double blank) the
// README quotes, then the message that the job was done, quoted whole; then
// the messages are cleared.
void expectAnsweredAndDone(testsupport::ScriptedMessages& messages, const char* done)
{
    const std::vector<std::string> told = messages.texts();
    ASSERT_EQ(told.size(), 2u);
    const QString question = QString::fromStdString(told[0]).section(QLatin1String("  "), 0, 0);
    EXPECT_TRUE(readmeQuotes(question, true)) << told[0];
    EXPECT_EQ(told[1], done);
    EXPECT_TRUE(readmeQuotes(QLatin1String(done)));
    messages.clear();
}

// The cells of the row a grid stands on, joined by blanks.
QString currentRow(const ui::DataGrid& grid)
{
    QStringList cells;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        cells << grid.cellText(grid.currentIndex().row(), column);
    return cells.join(QLatin1Char(' '));
}

const std::string rightBird = "101 2400102 ZA 2024 1270.3625";

// The race names a window's race grid shows, in its order.
std::vector<std::string> racesListed(const ui::DataGrid& grid)
{
    std::vector<std::string> names;
    for (int row = 0; row < grid.rowsShown(); ++row)
        names.push_back(grid.cellText(row, 1).toStdString());
    return names;
}

}

// The bird typed with one thing wrong is deleted and typed again: a wrong number
// typed whole; a wrong member's bird from "Member Code" on; a wrong letters or
// year from the member's register, which the wrong entry filled, so the number
// brings the wrong ring back and the focus into "Hours", and the wrong field is
// typed over.
TEST_F(FirstResultTest, ABirdTypedWrongIsDeletedAndTypedAgainAsTheReadmeSays)
{
    struct Case {
        const char* what;
        const char* memNo;        // the member the bird is first typed under
        const char* wrongKeys;    // the bird line as first typed
        const char* wrongRing;    // its ring in the race's result
        const char* field;        // the field typed over after the number fills the line; none: typed whole
        const char* againKeys;
    };
    // The README's own keys: the example, and the example typed again after a wrong year.
    const std::string example = readmeKeys(QStringLiteral("clocked at 11:52:40, is typed: "));
    ASSERT_EQ(example, lofts[0].birdKeys);
    ASSERT_EQ(readmeKeys(QStringLiteral("with a wrong year is typed again ")), "2400102");
    const std::string yearAgain = readmeKeys(QStringLiteral("a click into \"Year\", Ctrl+A, "));
    const Case cases[] = {
        {"a wrong Number", "101", "2400103\tZA\t2024BB\tC115240", "2400103", nullptr, example.c_str()},
        {"a wrong member", "102", example.c_str(), "2400102", nullptr, example.c_str()},
        {"wrong Letters", "101", "2400102\tZB\t2024BB\tC115240", "2400102", "LetEdit", "ZA\t2024BB\tC115240"},
        {"a wrong Year", "101", "2400102\tZA\t2023BB\tC115240", "2400102", "YearEdit", yearAgain.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readyToCalculate();
        auto& calc = openRace();
        enterMember(calc, c.memNo);
        testsupport::typeWithTabs(c.wrongKeys);
        ASSERT_EQ(raceBirds().size(), 1u);

        testsupport::clickGridRow(calc, "DBGrid3", QLatin1String(c.wrongRing), 5);
        clickQuoted(calc, "Bird1DeleteBitBtn");
        EXPECT_TRUE(raceBirds().empty());
        // The member's only bird: the lines and the code are left empty.
        EXPECT_EQ(calc.MemNoEdit->text(), "");
        enterMember(calc, "101");
        if (c.field) {
            testsupport::typeWithTabs("2400102");
            EXPECT_EQ(QApplication::focusWidget(), calc.UurEdit);
            selectField(testsupport::control<QLineEdit>(calc, c.field));
        }
        testsupport::typeWithTabs(c.againKeys);
        EXPECT_EQ(raceBirds(), std::vector<std::string>{rightBird});
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        closeRace(calc);
        exitOption();
    }
}

// A release typed on the wrong day at the wrong time, birds clocked under it,
// then "Change Clock Detail" and "Re-Calculate with New Detail": the velocities
// and the RaceDate of a race typed right from the start.
TEST_F(FirstResultTest, AWrongReleaseIsPutRightThroughTheChangedClockDetail)
{
    readyToCalculate();
    auto& calc = openRace(5, "070000");
    for (const Loft& loft : lofts) {
        enterMember(calc, loft.memNo);
        testsupport::typeWithTabs(loft.birdKeys);
    }
    ASSERT_NE(raceBirds().front(), rightBird);

    clickOption(calc, "Change Clock Detail");
    expectCaptionQuoted(calc, "Change Clock Detail");
    expectCaptionQuoted(calc, "Release Date");
    expectCaptionQuoted(calc, "Release Time");
    EXPECT_EQ(calc.ReleaseDEdit->text(), "06/05/2026");
    EXPECT_EQ(calc.ReleaseTEdit->text(), "07:00:00");
    type(calc, "ReleaseDEdit", "06/06/2026");
    type(calc, "ReleaseTEdit", "08:00:00");
    clickQuoted(calc, "BitBtn6");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(raceBirds(), (std::vector<std::string>{rightBird, "102 2400215 ZA 2024 1230.0677"}));
    closeRace(calc);

    printResult("06/06/2026");
    const Outcome printed = readOutcome();
    EXPECT_EQ(printed.report.texts("VelocityText"), (QStringList{"1270.3625", "1230.0677", ""}));
}

// The same code added again is refused, naming its holder. A deleted member leaves
// the registers, but the member's bird stays in the race flown and prints in its
// place under the member's name.
TEST_F(FirstResultTest, AMemberAddedTwiceIsRefusedAndADeletedMembersBirdStaysInTheRace)
{
    readyToCalculate();
    calculateRace();

    click(option(), "MemberButton");
    auto& members = persistent<TMemberWindow>();
    type(members, "MemNoEdit", "101");
    type(members, "LastNameEdit", "Tremblay");
    clickQuoted(members, "BitBtn2");
    const std::string taken = "New Member Code allready exists in the name of Tremblay First Delete this record";
    EXPECT_EQ(messages.texts(), std::vector<std::string>{taken});
    EXPECT_TRUE(readmeQuotes(QString::fromStdString(taken).section(QLatin1String(" Tremblay"), 0, 0), true));
    messages.clear();

    testsupport::clickGridRow(members, "MemberDBGrid", "102");
    messages.answer({true});
    clickQuoted(members, "AbortBitBtn");
    expectAnsweredAndDone(messages, "Member removed from all Records!");
    click(members, "CloseBitBtn");
    EXPECT_EQ(column("MembersList1", "MemNo"), std::vector<std::string>{"101"});
    EXPECT_EQ(column("BirdRegister", "MemNo"), std::vector<std::string>{"101"});

    EXPECT_EQ(raceBirds(), (std::vector<std::string>{rightBird, "102 2400215 ZA 2024 1230.0677"}));
    printResult();
    const Outcome printed = readOutcome();
    EXPECT_EQ(printed.report.texts("VelocityText"), (QStringList{"1270.3625", "1230.0677", ""}));
    EXPECT_TRUE(printed.printed.join(QLatin1Char('|')).contains(QLatin1String("Gagnon")));

    // Clicked in the result, the bird finds no distance of its member's; its two
    // messages change nothing, and the bird is deleted as any other.
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", raceName, 1);
    const auto told = [this](const char* message) {
        EXPECT_EQ(messages.texts(), std::vector<std::string>{message});
        EXPECT_TRUE(readmeQuotes(QLatin1String(message))) << message;
        messages.clear();
    };
    testsupport::clickGridRow(calc, "DBGrid3", "2400215", 5);
    told(racecalc::stationNotFoundText);
    EXPECT_EQ(QApplication::focusWidget(), calc.DistanceEdit);
    QTest::mouseClick(calc.UurEdit, Qt::LeftButton);
    told(racecalc::distanceNotUpdatedText);
    EXPECT_EQ(raceBirds(), (std::vector<std::string>{rightBird, "102 2400215 ZA 2024 1230.0677"}));

    testsupport::clickGridRow(calc, "DBGrid3", "2400215", 5);
    told(racecalc::stationNotFoundText);
    EXPECT_TRUE(readmeQuotes(calc.Bird1DeleteBitBtn->text()));
    QTest::mouseClick(calc.Bird1DeleteBitBtn, Qt::LeftButton);
    told(racecalc::distanceNotUpdatedText);
    EXPECT_EQ(raceBirds(), std::vector<std::string>{rightBird});
    closeRace(calc);
}

// Copied first, cleared for a new season: the registers stay, the programme and
// the results go, a bird on the register is typed by its number and its time
// alone, and last season's result prints from the copy as it printed before.
TEST_F(FirstResultTest, ANewSeasonKeepsTheRegistersAndLastSeasonPrintsFromACopy)
{
    const std::filesystem::path base = readyToCalculate();
    // A break point on file, whose co-ordinates the clearing empties.
    click(option(), "Distancebutton");
    modals.then([](QDialog& breakPoint) {
        const char* const boxes[] = {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"};
        const char* const values[] = {"45", "50", "0", "75", "30", "0"};
        for (int i = 0; i < 6; ++i)
            type(breakPoint, boxes[i], values[i]);
        click(breakPoint, "BitBtn1");
    });
    clickQuoted(persistent<TDistanceCalcWindow>(), "BitBtn4");
    EXPECT_TRUE(readmeQuotes(testsupport::control<QPushButton>(persistent<TDistanceCalcWindow>(), "BitBtn7")->text()));
    click(persistent<TDistanceCalcWindow>(), "BitBtn1");
    ASSERT_EQ(column("BreakPoint", "Lat1"), std::vector<std::string>{"45"});
    calculateRace();
    printResult();
    const Outcome lastSeason = readOutcome();
    exitOption();

    stop();
    const testsupport::TempFolder copies;
    const std::filesystem::path copy = copies.path() / "PavorinData-backup";
    const std::string cp = "cp -r --preserve=mode,timestamps '" + base.string() + "' '" + copy.string() + "'";
    ASSERT_EQ(std::system(cp.c_str()), 0) << cp;

    startIn(base);
    pickClub();
    modals.then([this](QDialog& clearing) { clickQuoted(clearing, "CheckBox1"); });
    messages.answer({true});
    EXPECT_TRUE(readmeQuotes(testsupport::control<QLabel>(option(), "Label3")->text()));
    click(option(), "Label3");
    expectAnsweredAndDone(messages, "Data files Cleared for the Season!");
    EXPECT_FALSE(option().isVisible());

    pickClub();
    EXPECT_EQ(column("BreakPoint", "Lat1"), std::vector<std::string>{""});
    // A second clearing in the run: the box is still ticked, and a click asks and clears again.
    modals.then([this](QDialog& clearing) {
        EXPECT_TRUE(testsupport::control<QCheckBox>(clearing, "CheckBox1")->isChecked());
        clickQuoted(clearing, "CheckBox1");
    });
    messages.answer({true});
    click(option(), "Label3");
    expectAnsweredAndDone(messages, "Data files Cleared for the Season!");
    pickClub();
    EXPECT_TRUE(column("RaceMap1", "RaceName").empty());
    EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(column("BirdRegister", "RingNo"), (std::vector<std::string>{"2400102", "2400215"}));
    addRace();
    auto& calc = openRace();
    enterMember(calc, "101");
    // The README's keys for the cock in a later race: the number fills the line.
    const std::string later = readmeKeys(QStringLiteral("the same cock in a later race is typed "));
    ASSERT_EQ(later, "2400102115240");
    testsupport::typeWithTabs(later.substr(0, 7).c_str());
    EXPECT_EQ(QApplication::focusWidget(), calc.UurEdit);
    testsupport::typeWithTabs(later.substr(7).c_str());
    EXPECT_EQ(raceBirds(), std::vector<std::string>{rightBird});
    closeRace(calc);
    exitOption();

    stop();
    startIn(copy);
    pickClub();
    printResult();
    EXPECT_EQ(readOutcome().printed, lastSeason.printed);
    exitOption();
}

// A wrong Year put right as the README says leaves both rings in the member's
// register. The number then brings the README's message and the focus into the
// member's bird list, on the first of them; no time is stored, typed into the
// list or into the clock fields clicked, until the bird is picked there, by a
// click or by Enter. The picked ring is stored. "DELETE Selected Record" in
// "Bird Registration" then removes the wrong ring at once, and the number fills
// the line by itself again.
TEST_F(FirstResultTest, ANumberTheRegisterHoldsTwiceTakesNoTimeUntilTheRightBirdIsPicked)
{
    readyToCalculate();
    auto& calc = openRace();
    enterMember(calc, "101");
    testsupport::typeWithTabs("2400102\tZA\t2023BB\tC115240");
    testsupport::clickGridRow(calc, "DBGrid3", "2400102", 5);
    click(calc, "Bird1DeleteBitBtn");
    enterMember(calc, "101");
    testsupport::typeWithTabs("2400102");
    selectField(calc.YearEdit);
    testsupport::typeWithTabs(readmeKeys(QStringLiteral("a click into \"Year\", Ctrl+A, ")).c_str());
    ASSERT_EQ(raceBirds(), std::vector<std::string>{rightBird});
    ASSERT_EQ(column("BirdRegister", "Year"), (std::vector<std::string>{"2023", "2024"}));
    ASSERT_TRUE(messages.none()) << messages.texts().front();

    const std::vector<std::string> moreThanOne{racecalc::moreThanOneBirdText};
    EXPECT_TRUE(readmeQuotes(QLatin1String(racecalc::moreThanOneBirdText)));
    const std::string time = readmeKeys(QStringLiteral("in the list, and its time "));
    ASSERT_EQ(time, "115240");
    struct Case {
        const char* what;
        std::function<void()> pick;
    };
    const Case cases[] = {
        {"a click on the right ring", [&] { testsupport::clickGridRow(calc, "MemberDBGrid", {{0, "2400102"}, {2, "2024"}}); }},
        {"Down Arrow and Enter", [&] {
             QTest::keyClick(calc.MemberDBGrid, Qt::Key_Down);
             QTest::keyClick(calc.MemberDBGrid, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clickGridRow(calc, "DBGrid3", "2400102", 5);
        click(calc, "Bird1DeleteBitBtn");
        ASSERT_TRUE(raceBirds().empty());
        enterMember(calc, "101");
        testsupport::typeWithTabs("2400102");
        EXPECT_EQ(messages.texts(), moreThanOne);
        messages.clear();
        EXPECT_EQ(QApplication::focusWidget(), calc.MemberDBGrid);
        EXPECT_TRUE(calc.isInFront(calc.Panel10));
        EXPECT_EQ(currentRow(*calc.MemberDBGrid), "2400102 ZA 2023 C");

        // The time typed on goes into the list, not into a bird.
        testsupport::typeWithTabs(time.c_str());
        EXPECT_TRUE(raceBirds().empty());
        EXPECT_TRUE(messages.none());
        // A clock field clicked into sends the focus back to the list.
        for (QLineEdit* field : {calc.UurEdit, calc.SekEdit}) {
            QTest::mouseClick(field, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), moreThanOne);
            messages.clear();
            EXPECT_EQ(QApplication::focusWidget(), calc.MemberDBGrid);
        }
        EXPECT_TRUE(raceBirds().empty());

        c.pick();
        EXPECT_EQ(QApplication::focusWidget(), calc.UurEdit);
        EXPECT_EQ(calc.YearEdit->text(), "2024");
        testsupport::typeWithTabs(time.c_str());
        EXPECT_EQ(raceBirds(), std::vector<std::string>{rightBird});
        EXPECT_TRUE(messages.none()) << messages.texts().front();
    }
    closeRace(calc);

    modals.then([this](QDialog& criteria) { clickQuoted(criteria, "BitBtn1"); });
    click(option(), "BirdRegButton");
    auto& birds = persistent<TBirdRegisterWindow>();
    EXPECT_TRUE(readmeQuotes(birds.windowTitle()));
    expectCaptionQuoted(birds, "Select Member from Register");
    testsupport::pickEntry(birds, "MemberDBLookupComboBox", "Tremblay");
    testsupport::clickGridRow(birds, "DBGrid1", {{0, "101"}, {2, "2023"}, {3, "2400102"}});
    clickQuoted(birds, "DeleteBitBtn");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(column("BirdRegister", "Year"), std::vector<std::string>{"2024"});
    // A bird registered before its first race with the README's keys, over the
    // fields that still hold the bird the deletion left shown: the ring number
    // goes up by one and the focus goes back to the member.
    expectCaptionQuoted(birds, "Ring Number");
    birds.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&birds));
    const std::string hen = readmeKeys(QStringLiteral("selected (Ctrl+A), with the keys "));
    ASSERT_EQ(hen, std::string("101\tZA\t20242400150") + selectAllKey + "H" + selectAllKey + "BB\t");
    selectField(birds.MemNoEdit);
    typeReadmeKeys(hen);
    ASSERT_EQ(QApplication::focusWidget(), birds.AddBitBtn);
    EXPECT_TRUE(readmeQuotes(birds.AddBitBtn->text()));
    QTest::keyClick(birds.AddBitBtn, Qt::Key_Return);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(column("BirdRegister", "RingNo"), (std::vector<std::string>{"2400102", "2400150"}));
    EXPECT_EQ(column("BirdRegister", "Sex"), (std::vector<std::string>{"C", "H"}));
    EXPECT_EQ(column("BirdRegister", "Colour"), (std::vector<std::string>{"BB", "BB"}));
    EXPECT_EQ(birds.RingEdit->text(), "2400151");
    EXPECT_EQ(QApplication::focusWidget(), birds.MemNoEdit);
    clickQuoted(birds, "CompleteBitBtn");

    click(option(), "CalcRaceButton");
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", raceName, 1);
    testsupport::clickGridRow(calc, "DBGrid3", "2400102", 5);
    click(calc, "Bird1DeleteBitBtn");
    enterMember(calc, "101");
    testsupport::typeWithTabs("2400102");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(QApplication::focusWidget(), calc.UurEdit);
    testsupport::typeWithTabs(time.c_str());
    EXPECT_EQ(raceBirds(), std::vector<std::string>{rightBird});
    closeRace(calc);
}

// A race begun in one run is gone on with in a later one: picked in the race
// list, it shows "Options to Choose from", and "Member Code" takes the next
// member under the race's one clock detail. Once the race has a second clock
// detail, each member's code brings the list of details forward, none in use,
// and a click on one goes on to "Birds Shipped". A detail no bird was clocked
// under is gone when the window is opened again, and is added again.
TEST_F(FirstResultTest, ARaceBegunInOneRunIsGoneOnWithInALaterRun)
{
    const std::filesystem::path base = readyToCalculate();
    EXPECT_TRUE(readmeQuotes(persistent<TNewRacePointWindow>().windowTitle()));
    auto& first = openRace();
    enterMember(first, lofts[0].memNo);
    testsupport::typeWithTabs(lofts[0].birdKeys);
    closeRace(first);
    exitOption();

    stop();
    startIn(base);
    pickClub();
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", raceName, 1);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    expectCaptionQuoted(calc, "Options to Choose from");
    EXPECT_TRUE(calc.isInFront(calc.Panel14));
    const std::vector<std::string> both{rightBird, "102 2400215 ZA 2024 1230.0677"};
    enterMember(calc, lofts[1].memNo);
    testsupport::typeWithTabs(lofts[1].birdKeys);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(raceBirds(), both);

    // A second detail: the clocks started an hour later.
    const auto addSecondDetail = [&] {
        clickOption(calc, "Add New Clock Detail");
        calc.BasketDatePicker->setDate(QDate(2026, 6, 5));
        calc.ReleaseDatePicker->setDate(QDate(2026, 6, 6));
        for (QDateEdit* day : {calc.EndClockDatePicker, calc.BirdClockedDatePicker})
            day->setDate(QDate(2026, 6, 6));
        type(calc, "SHEdit", "22");
        click(calc, "AddClockBitBtn");
    };
    addSecondDetail();
    ASSERT_TRUE(messages.none()) << messages.texts().front();
    ASSERT_EQ(calc.ClockDetailDBGrid->rowsShown(), 2);

    QTest::mouseClick(calc.MemNoEdit, Qt::LeftButton);
    QTest::keyClick(calc.MemNoEdit, Qt::Key_A, Qt::ControlModifier);
    testsupport::typeWithTabs("102\t");
    EXPECT_EQ(QApplication::focusWidget(), calc.ClockDetailDBGrid);
    expectCaptionQuoted(calc, "Select Clock Detail to Use");
    EXPECT_TRUE(calc.isInFront(calc.Panel5));
    EXPECT_TRUE(calc.Label78->text().isEmpty()) << calc.Label78->text().toStdString();
    int started21 = -1;
    for (int row = 0; row < calc.ClockDetailDBGrid->rowsShown(); ++row)
        for (int column = 0; column < calc.ClockDetailDBGrid->model()->columnCount(); ++column)
            if (calc.ClockDetailDBGrid->cellText(row, column).contains(QLatin1String("21:00")))
                started21 = row;
    ASSERT_GE(started21, 0);
    const QModelIndex detail = calc.ClockDetailDBGrid->model()->index(started21, 0);
    QTest::mouseClick(calc.ClockDetailDBGrid->viewport(), Qt::LeftButton, {},
                      calc.ClockDetailDBGrid->visualRect(detail).center());
    EXPECT_EQ(QApplication::focusWidget(), calc.ShipEdit);
    testsupport::typeWithTabs("1\t0\t");
    EXPECT_EQ(QApplication::focusWidget(), calc.RingEdit);
    // The bird is in the register now: its number fills the line.
    testsupport::typeWithTabs("2400215115612");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(raceBirds(), both);

    clickOption(calc, "Select Clock Detail");
    EXPECT_TRUE(calc.isInFront(calc.Panel5));
    closeRace(calc);

    // Opened again: the second detail, with no bird under it, is gone, and a
    // member goes on under the first without a question.
    click(option(), "CalcRaceButton");
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", raceName, 1);
    clickOption(calc, "Select Clock Detail");
    EXPECT_EQ(calc.ClockDetailDBGrid->rowsShown(), 1);
    enterMember(calc, lofts[1].memNo);
    EXPECT_TRUE(calc.Label53->text().contains(QLatin1String("21:00"))) << calc.Label53->text().toStdString();
    addSecondDetail();
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(calc.ClockDetailDBGrid->rowsShown(), 2);
    closeRace(calc);
}

// A race file marked read-only before the clearing, as the README marks it, stays
// last season's: the new season's race of its name is refused in "Race Program"
// by name before anything is stored, nothing of it shows in "Calculate Races" or
// "Race Results", and the file keeps its bytes; under another name the race is
// flown afresh.
TEST_F(FirstResultTest, ARaceFileKeptByTheClearingIsNotTakenOverByTheNewSeason)
{
    const std::filesystem::path base = readyToCalculate();
    calculateRace();
    const std::filesystem::path kept = std::filesystem::path(ui::shared().organisationFolder) / "Trois-Rivieres Open.db";
    exitOption();
    stop();
    namespace fs = std::filesystem;
    fs::permissions(kept, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string bytes = testsupport::readBytes(kept);

    startIn(base);
    pickClub();
    clearTheSeason();
    ASSERT_EQ(messages.texts().size(), 2u);
    const std::string cleared = messages.texts()[1];
    const std::string clearedButKept = "Data files Cleared for the Season, but for the files below.";
    EXPECT_EQ(cleared.rfind(clearedButKept, 0), 0u) << cleared;
    EXPECT_TRUE(readmeQuotes(QString::fromStdString(clearedButKept)));
    EXPECT_EQ(cleared.substr(cleared.rfind('\n') + 1), "Trois-Rivieres Open.db");
    messages.clear();

    pickClub();
    clickQuoted(option(), "RaceProgramButton");
    auto& programme = persistent<TRaceAddWindow>();
    testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
    // In any capitals: the file would be the same.
    for (const char* name : {raceName, "TROIS-RIVIERES OPEN"}) {
        SCOPED_TRACE(name);
        type(programme, "RaceNameEdit", name);
        click(programme, "NormalRadio");
        ASSERT_EQ(messages.texts().size(), 1u);
        const QString refusal = QString::fromStdString(messages.texts().front());
        EXPECT_TRUE(refusal.contains(QString::fromStdString(kept.string()))) << refusal.toStdString();
        EXPECT_TRUE(readmeQuotes(refusal.section(QString::fromStdString(kept.string()), 0, 0), true))
            << refusal.toStdString();
        messages.clear();
        EXPECT_EQ(programme.focusWidget(), programme.RaceNameEdit);
        EXPECT_TRUE(column("RaceMap1", "RaceName").empty());
        EXPECT_TRUE(column("RacePlaces", "RaceName").empty());
    }
    const char* const renamed = "Trois-Rivieres 2027";
    type(programme, "RaceNameEdit", renamed);
    click(programme, "NormalRadio");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    click(programme, "CloseBtn");
    EXPECT_EQ(column("RaceMap1", "RaceName"), std::vector<std::string>{renamed});

    auto& calc = openRace(6, "080000", renamed);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(racesListed(*calc.DBGrid1), std::vector<std::string>{renamed});
    EXPECT_TRUE(raceBirds(renamed).empty());
    // The bird on the register: its number fills the line.
    enterMember(calc, "101");
    testsupport::typeWithTabs("2400102");
    testsupport::typeWithTabs("115240");
    EXPECT_EQ(raceBirds(renamed), std::vector<std::string>{rightBird});
    closeRace(calc);

    clickQuoted(option(), "RaceResultButton");
    auto& results = persistent<TRaceResultWindow>();
    EXPECT_EQ(racesListed(*results.DBGrid1), std::vector<std::string>{renamed});
    click(results, "BackBitBtn");
    exitOption();
    stop();
    EXPECT_TRUE(testsupport::readBytes(kept) == bytes);
}
