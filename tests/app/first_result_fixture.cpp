/*
 * Plays a club's first race through the program's own windows, from an empty folder to a printed
 * result. The steps click and type into controls found by name and check that no message box was
 * left behind, so each relies on the windows and records of the step before: club, members,
 * station and race, distances, then calculation and printing. What comes out is read back from the
 * tables on disk and from the captured print preview. A second set of helpers looks up captions
 * and keystrokes in the README, so the tests follow what the README tells a user to do.
 */
#include "first_result_fixture.h"

#include "previewed.h"
#include "typed_keys.h"

#include "racecalc/TRaceCalc1Window.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TMemberWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <fstream>
#include <sstream>

using testsupport::click;
using testsupport::type;
using namespace firstresult;

namespace {

const QString clubName = QStringLiteral("Club Colombophile de Québec");
// In the order typeCoordinates fills the boxes: latitude 46, 20, 30.5, then longitude 72, 32, 40.
const char* const station[6] = {"46", "20", "30.5", "72", "32", "40"};
// The report's clock time of printing, which differs from run to run.
const char* const printedAt = "QRLabel8";

// A loft's or a station's latitude and longitude, each in its three boxes.
void typeCoordinates(const QWidget& window, const char* const (&values)[6])
{
    const char* const boxes[6] = {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"};
    for (int i = 0; i < 6; ++i)
        type(window, boxes[i], QLatin1String(values[i]));
}

// The README as one line: a break and the indent after it read as one blank.
const QString& readmeText()
{
    // Read once, at the first call, and kept for the run. If the file can't be opened the text is
    // empty, so readmeQuotes answers false and readmeKeys gives no keys.
    static const QString text = [] {
        std::ifstream in(PAVORIN_README);
        std::stringstream all;
        all << in.rdbuf();
        return QString::fromStdString(all.str()).replace(QRegularExpression(QStringLiteral("\n *")),
                                                         QStringLiteral(" "));
    }();
    return text;
}

}

// With opening set the closing quote is left off, so the caption need only begin a quoted text:
// Add then matches "Add Clock". An empty caption is refused first, since a bare quote mark would
// be found almost anywhere.
bool firstresult::readmeQuotes(const QString& caption, bool opening)
{
    const QString quoted = QLatin1Char('"') + caption + (opening ? QString() : QStringLiteral("\""));
    return !caption.isEmpty() && readmeText().contains(quoted);
}

// Collects the keystrokes written straight after the first place the marker stands, as one string
// for typing. After the marker, `12` Tab `5` gives 12, a tab character and 5. The result is empty
// when the marker is not found or no key follows it.
std::string firstresult::readmeKeys(const QString& marker)
{
    const QString& text = readmeText();
    const qsizetype found = text.indexOf(marker);
    if (found < 0)
        return {};
    std::string keys;
    for (qsizetype at = found + marker.size(); at < text.size();) {
        if (text[at] == QLatin1Char(' ')) {
            ++at;
        } else if (text[at] == QLatin1Char('`')) {
            // A backtick that is never closed ends the walk; the keys gathered so far are still
            // returned.
            const qsizetype end = text.indexOf(QLatin1Char('`'), at + 1);
            if (end < 0)
                break;
            keys += text.mid(at + 1, end - at - 1).toStdString();
            at = end + 1;
        } else if (text.mid(at, 4) == QLatin1String("Tab ")) {
            // The blank belongs to the match, so "Tab," or "Table" ends the keys instead of adding
            // a tab.
            keys += '\t';
            at += 4;
        } else if (text.mid(at, 7) == QLatin1String("Ctrl+A ")) {
            keys += selectAllKey;
            at += 7;
        } else {
            // The first other word or punctuation mark ends the sequence, which keeps the prose
            // after it from being typed.
            break;
        }
    }
    return keys;
}

std::filesystem::path FirstResultTest::startAfresh()
{
    // The running program is stopped before the next one gets its folder. Folders of earlier
    // starts stay in m_bases, so their objects outlive this call.
    stop();
    m_bases.push_back(std::make_unique<testsupport::TempFolder>());
    startIn(m_bases.back()->path());
    return m_bases.back()->path();
}

void FirstResultTest::startIn(const std::filesystem::path& base)
{
    // Set before the program starts, so that relative paths used during start-up resolve inside
    // base.
    QDir::setCurrent(QString::fromStdString(base.string()));
    startProgram(windowOrder());
    // Start-up's own previews and messages are dropped here, so later checks see only what the
    // steps themselves cause.
    testsupport::previewed().clear();
    messages.clear();
}

// The order matters: the race is hung on the station, and distances need the coordinates of both
// lofts and station. A failed ASSERT leaves only the step it stands in; the following steps still
// run.
std::filesystem::path FirstResultTest::readyToCalculate()
{
    const std::filesystem::path base = startAfresh();
    openClub();
    addMembers();
    addStationAndRace();
    calculateDistances();
    return base;
}

Outcome FirstResultTest::firstResult()
{
    readyToCalculate();
    calculateRace();
    printResult();
    // Read before exitOption, because readOutcome takes the organisation's folder from the shared
    // values, which must still name this club.
    Outcome outcome = readOutcome();
    exitOption();
    return outcome;
}

void FirstResultTest::openClub()
{
    testsupport::pickEntry(window(), "ComboBox1", "Canada");
    openFirstTime("ClubLable", "ClubCombo", clubName, 1, [](QDialog& fixed) {
        testsupport::pickEntry(fixed, "ProvinceList", "Quebec");
        type(fixed, "RaceSecEdit", "Hélène Côté");
        type(fixed, "SecTelEdit", "418 555 0101");
        click(fixed, "KmButton");
        click(fixed, "FixOKButton");
    });
    ASSERT_TRUE(option().isVisible());
    EXPECT_TRUE(messages.none());
}

// For a club that openClub has already made under the same name: no settings dialog is filled in
// here.
void FirstResultTest::pickClub()
{
    pick("ClubCombo", clubName);
    ASSERT_TRUE(option().isVisible());
}

void FirstResultTest::clearTheSeason()
{
    // The dialog's handler and the Yes to the question are both set up before the click, because a
    // modal dialog holds the click up until it is closed.
    modals.then([this](QDialog& clearing) { clickQuoted(clearing, "CheckBox1"); });
    messages.answer({true});
    click(option(), "Label3");
}

void FirstResultTest::addMembers()
{
    click(option(), "MemberButton");
    auto& members = persistent<TMemberWindow>();
    for (const Loft& loft : lofts) {
        type(members, "MemNoEdit", QLatin1String(loft.memNo));
        type(members, "LastNameEdit", QLatin1String(loft.lastName));
        typeCoordinates(members, loft.coordinates);
        click(members, "BitBtn2");
    }
    click(members, "NotesCloseBitBtn");
    click(members, "CloseBitBtn");
    EXPECT_TRUE(messages.none());
}

// The race programme button is expected to lead straight to the station window here, while no
// station is on file. Once there is one, addStation has to go through NewStationBtn.
void FirstResultTest::addStationAndRace()
{
    click(option(), "RaceProgramButton");
    auto& stations = persistent<TNewRacePointWindow>();
    ASSERT_TRUE(stations.isVisible());
    type(stations, "NameEdit", "Trois-Rivières");
    typeCoordinates(stations, station);
    click(stations, "BitBtn1");
    click(stations, "BitBtn2");
    addRace();
}

void FirstResultTest::addStation(const char* name, const char* const (&coordinates)[6])
{
    click(option(), "RaceProgramButton");
    auto& programme = persistent<TRaceAddWindow>();
    click(programme, "NewStationBtn");
    auto& stations = persistent<TNewRacePointWindow>();
    ASSERT_TRUE(stations.isVisible());
    // Decoded as UTF-8 so accents survive: read as Latin-1, the two bytes of an è would become two
    // letters.
    type(stations, "NameEdit", QString::fromUtf8(name));
    typeCoordinates(stations, coordinates);
    click(stations, "BitBtn1");
    click(stations, "BitBtn2");
    click(programme, "CloseBtn");
    EXPECT_TRUE(messages.none());
}

void FirstResultTest::addRace()
{
    // Coming from addStationAndRace the programme may already be open; it is opened from the
    // option window only when it is not.
    if (!persistent<TRaceAddWindow>().isVisible())
        click(option(), "RaceProgramButton");
    auto& programme = persistent<TRaceAddWindow>();
    // The station's row is clicked before the race is named; its text must match the name typed in
    // addStationAndRace.
    testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
    type(programme, "RaceNameEdit", raceName);
    click(programme, "NormalRadio");
    click(programme, "CloseBtn");
    EXPECT_TRUE(messages.none());
}

void FirstResultTest::calculateDistances()
{
    click(option(), "Distancebutton");
    auto& distances = persistent<TDistanceCalcWindow>();
    // Queued ahead of the clicks below, so the formula dialog finds its answer waiting.
    modals.then([](QDialog& formula) { click(formula, "WGS84Label"); });
    click(distances, "BitBtn6");
    click(distances, "BitBtn1");
    EXPECT_TRUE(messages.none());
}

// Leaves the race ready for its first member. releaseDay is a day of June 2026 from 2 up, since
// basketing is set to the day before and day 1 would give an invalid date, which the date box
// ignores. releaseTime is six digits, hours, minutes, seconds.
TRaceCalc1Window& FirstResultTest::openRace(int releaseDay, const char* releaseTime, const char* race)
{
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the focus checks in
    // enterMember would fail.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", QLatin1String(race), 1);

    type(calc, "WeatherEdit", "Sunny, calm");
    type(calc, "WindEdit", "Overcast");
    type(calc, "MemberEdit", "2");
    type(calc, "PigeonEdit", "2");
    click(calc, "ReleaseBitBtn");
    // The race's own days, so every run prints the same date.
    calc.BasketDatePicker->setDate(QDate(2026, 6, releaseDay - 1));
    calc.ReleaseDatePicker->setDate(QDate(2026, 6, releaseDay));
    for (QDateEdit* day : {calc.EndClockDatePicker, calc.BirdClockedDatePicker})
        day->setDate(QDate(2026, 6, 6));
    EXPECT_EQ(calc.RHEdit->text() + calc.RMEdit->text() + calc.RSEdit->text(), "080000");
    // The boxes are expected to offer 080000 and are retyped only for another time: "063000" is
    // split into 06, 30 and 00.
    if (const QString time = QLatin1String(releaseTime); time != QLatin1String("080000")) {
        type(calc, "RHEdit", time.left(2));
        type(calc, "RMEdit", time.mid(2, 2));
        type(calc, "RSEdit", time.mid(4, 2));
    }
    click(calc, "AddClockBitBtn");
    return calc;
}

void FirstResultTest::enterMember(TRaceCalc1Window& calc, const char* memNo)
{
    // The code of the member before may stay: it is selected and typed over.
    QTest::mouseClick(calc.MemNoEdit, Qt::LeftButton);
    QTest::keyClick(calc.MemNoEdit, Qt::Key_A, Qt::ControlModifier);
    // No widget is named, so the keys go wherever the focus is; the focus checks below show that
    // each Tab landed where the next keys belong.
    testsupport::typeWithTabs(memNo);
    testsupport::typeWithTabs("\t");
    EXPECT_EQ(QApplication::focusWidget(), calc.ShipEdit);
    // Types 1 into ShipEdit and 0 into the box after it; the last Tab must reach RingEdit, where
    // the bird's keys start.
    testsupport::typeWithTabs("1\t0\t");
    EXPECT_EQ(QApplication::focusWidget(), calc.RingEdit);
}

void FirstResultTest::closeRace(TRaceCalc1Window& calc)
{
    // Closing must bring exactly this one message, so any left over from before fails the
    // comparison. It is then cleared, so that later checks for no messages hold.
    click(calc, "BitBtn7");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All"});
    messages.clear();
}

void FirstResultTest::calculateRace()
{
    auto& calc = openRace();
    for (const Loft& loft : lofts) {
        SCOPED_TRACE(loft.memNo);
        enterMember(calc, loft.memNo);
        testsupport::typeWithTabs(loft.birdKeys);
        // The bird's keys must end back in RingEdit.
        EXPECT_EQ(QApplication::focusWidget(), calc.RingEdit);
    }
    // Checked before closeRace, which brings a message of its own. The text after << is evaluated
    // only on failure, when there is a message to show.
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    closeRace(calc);
}

void FirstResultTest::printResult(const char* raceDate)
{
    click(option(), "RaceResultButton");
    auto& results = persistent<TRaceResultWindow>();
    ui::DataGrid* grid = results.DBGrid1;
    bool picked = false;
    for (int row = 0; row < grid->rowsShown() && !picked; ++row)
        if (grid->cellText(row, 1) == raceName) {
            const QModelIndex cell = grid->model()->index(row, 1);
            // Scrolled into view first: the click goes to a point in the viewport, and a row
            // outside it would be missed.
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            picked = true;
        }
    ASSERT_TRUE(picked) << raceName << " is not listed";
    auto& options = persistent<TRaceNomSelectWindow>();
    ASSERT_TRUE(options.isVisible());
    EXPECT_EQ(options.DatEdit->text(), raceDate);
    type(options, "PlaceEdit", "5");
    click(options, "BitBtn1");
    EXPECT_TRUE(messages.none());
}

// Distances and velocities are keyed by member number, so a member's later row replaces the
// earlier one: with several birds, the last velocity read stays.
Outcome FirstResultTest::readOutcome()
{
    Outcome outcome;
    const std::string folder = ui::shared().organisationFolder;
    store::Table distances(folder, "DistanceRecord");
    distances.open();
    for (distances.first(); !distances.eof(); distances.next())
        outcome.distances[distances.asString("MemNo")] = distances.asFloat("Distance");
    // The race's birds are in a table named after the race itself.
    store::Table birds(folder, raceName);
    birds.open();
    for (birds.first(); !birds.eof(); birds.next())
        outcome.velocities[birds.asString("MemNo")] = birds.asFloat("Velocity");

    // last() needs a report to return, so without one the failure is recorded and the figures read
    // so far are returned.
    if (testsupport::previewed().reports().empty()) {
        ADD_FAILURE() << "no result was previewed";
        return outcome;
    }
    outcome.report = testsupport::previewed().last();
    for (const report::RenderedPage& page : outcome.report.pages)
        for (const report::RenderedBand& band : page.bands) {
            // Each band becomes one line of name=text pairs: A holding 1 and B holding 2 give
            // "A=1|B=2". The printing time is left out so that runs can be compared, and a band
            // without texts still adds an empty line.
            QStringList texts;
            for (const report::RenderedText& text : band.texts)
                if (text.name != printedAt)
                    texts << QString::fromStdString(text.name) + QLatin1Char('=') + text.text;
            outcome.printed << texts.join(QLatin1Char('|'));
        }
    return outcome;
}

// Takes the caption from the control as shown, so the README is held to the real wording. A
// control that is neither button nor label has an empty caption and fails the check, but is
// clicked all the same.
void FirstResultTest::clickQuoted(const QWidget& window, const char* name)
{
    QWidget* target = testsupport::control(window, name);
    QString caption;
    if (const auto* button = qobject_cast<QAbstractButton*>(target))
        caption = button->text();
    else if (const auto* label = qobject_cast<QLabel*>(target))
        caption = label->text();
    EXPECT_TRUE(readmeQuotes(caption)) << name << " shows \"" << caption.toStdString()
                                       << "\", which the README does not quote";
    click(window, name);
}

void FirstResultTest::clickOption(TRaceCalc1Window& calc, const char* option)
{
    EXPECT_TRUE(readmeQuotes(QLatin1String(option))) << option;
    // A covered list takes no click: it must be the panel in front.
    EXPECT_TRUE(calc.isInFront(calc.Panel14)) << "\"Options to Choose from\" is covered";
    testsupport::clickGridRow(calc, "DBGrid7", QLatin1String(option));
}
