#include "first_result_fixture.h"
#include "previewed.h"
#include "typed_keys.h"

#include "racecalc/TRaceCalc1Window.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TMemberWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"
#include "report/rendered.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testsupport::click;
using testsupport::type;

namespace {

struct Loft {
    const char* memNo;
    const char* lastName;
    const char* coordinates[6];   // latitude and longitude, each degrees, minutes, seconds
    const char* birdKeys;         // the bird line as typed, a tab character standing for Tab
};

// 101's loft lies 295.571 km (WGS84) from the station, 102's 290.542 km; 101's
// bird, clocked at 11:52:40 after an 08:00:00 release, flies 1270.3625 m/min.
const Loft lofts[] = {
    {"101", "Tremblay", {"45", "20", "20.2", "76", "04", "7.3"}, "2400102\tZA\t2024BB\tC115240"},
    {"102", "Gagnon", {"45", "18", "12.4", "75", "58", "33.8"}, "2400215\tZA\t2024BB\tC115612"},
};
const char* const station[6] = {"46", "20", "30.5", "72", "32", "40"};

// A loft's or a station's latitude and longitude, each in its three boxes.
void typeCoordinates(const QWidget& window, const char* const (&values)[6])
{
    const char* const boxes[6] = {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"};
    for (int i = 0; i < 6; ++i)
        type(window, boxes[i], QLatin1String(values[i]));
}

}

Outcome FirstResultTest::firstResult()
{
    stop();
    m_bases.push_back(std::make_unique<testsupport::TempFolder>());
    QDir::setCurrent(QString::fromStdString(m_bases.back()->str()));
    startProgram(windowOrder());
    testsupport::previewed().clear();
    messages.clear();

    openClub();
    addMembers();
    addStationAndRace();
    calculateDistances();
    calculateRace();
    printResult();
    Outcome outcome = readOutcome();
    exitOption();
    return outcome;
}

void FirstResultTest::openClub()
{
    testsupport::pickEntry(window(), "ComboBox1", "Canada");
    openFirstTime("ClubLable", "ClubCombo", "Club Colombophile de Québec", 1, [](QDialog& fixed) {
        testsupport::pickEntry(fixed, "ProvinceList", "Quebec");
        type(fixed, "RaceSecEdit", "Hélène Côté");
        type(fixed, "SecTelEdit", "418 555 0101");
        click(fixed, "KmButton");
        click(fixed, "FixOKButton");
    });
    ASSERT_TRUE(option().isVisible());
    EXPECT_TRUE(messages.none());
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

void FirstResultTest::addStationAndRace()
{
    click(option(), "RaceProgramButton");
    auto& stations = persistent<TNewRacePointWindow>();
    ASSERT_TRUE(stations.isVisible());
    type(stations, "NameEdit", "Trois-Rivières");
    typeCoordinates(stations, station);
    click(stations, "BitBtn1");
    click(stations, "BitBtn2");

    auto& programme = persistent<TRaceAddWindow>();
    testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
    type(programme, "RaceNameEdit", firstRace);
    click(programme, "NormalRadio");
    click(programme, "CloseBtn");
    EXPECT_TRUE(messages.none());
}

void FirstResultTest::calculateDistances()
{
    click(option(), "Distancebutton");
    auto& distances = persistent<TDistanceCalcWindow>();
    modals.then([](QDialog& formula) { click(formula, "WGS84Label"); });
    click(distances, "BitBtn6");
    click(distances, "BitBtn1");
    EXPECT_TRUE(messages.none());
}

void FirstResultTest::calculateRace()
{
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", firstRace, 1);

    type(calc, "WeatherEdit", "Sunny, calm");
    type(calc, "WindEdit", "Overcast");
    type(calc, "MemberEdit", "2");
    type(calc, "PigeonEdit", "2");
    click(calc, "ReleaseBitBtn");
    // The race's own days, so both runs print the same date; the times as the detail starts them.
    calc.BasketDatePicker->setDate(QDate(2026, 6, 5));
    for (QDateEdit* day : {calc.ReleaseDatePicker, calc.EndClockDatePicker, calc.BirdClockedDatePicker})
        day->setDate(QDate(2026, 6, 6));
    ASSERT_EQ(calc.RHEdit->text() + calc.RMEdit->text() + calc.RSEdit->text(), "080000");
    click(calc, "AddClockBitBtn");

    for (const Loft& loft : lofts) {
        SCOPED_TRACE(loft.memNo);
        // The code of the member before stays: it is selected and typed over.
        QTest::mouseClick(calc.MemNoEdit, Qt::LeftButton);
        QTest::keyClick(calc.MemNoEdit, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeWithTabs(loft.memNo);
        testsupport::typeWithTabs("\t1\t0\t");
        ASSERT_EQ(QApplication::focusWidget(), calc.RingEdit);
        testsupport::typeWithTabs(loft.birdKeys);
        EXPECT_EQ(QApplication::focusWidget(), calc.RingEdit);
    }
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    click(calc, "BitBtn7");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All"});
    messages.clear();
}

void FirstResultTest::printResult()
{
    click(option(), "RaceResultButton");
    auto& results = persistent<TRaceResultWindow>();
    ui::DataGrid* grid = results.DBGrid1;
    bool picked = false;
    for (int row = 0; row < grid->rowsShown() && !picked; ++row)
        if (grid->cellText(row, 1) == firstRace) {
            const QModelIndex cell = grid->model()->index(row, 1);
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            picked = true;
        }
    ASSERT_TRUE(picked) << firstRace << " is not listed";
    auto& options = persistent<TRaceNomSelectWindow>();
    ASSERT_TRUE(options.isVisible());
    EXPECT_EQ(options.DatEdit->text(), "06/06/2026");
    type(options, "PlaceEdit", "5");
    click(options, "BitBtn1");
    EXPECT_TRUE(messages.none());
}

Outcome FirstResultTest::readOutcome()
{
    Outcome outcome;
    const std::string folder = ui::shared().organisationFolder;
    store::Table distances(folder, "DistanceRecord");
    distances.open();
    for (distances.first(); !distances.eof(); distances.next())
        outcome.distances[distances.asString("MemNo")] = distances.asFloat("Distance");
    store::Table birds(folder, firstRace);
    birds.open();
    for (birds.first(); !birds.eof(); birds.next())
        outcome.velocities[birds.asString("MemNo")] = birds.asFloat("Velocity");

    if (testsupport::previewed().reports().empty()) {
        ADD_FAILURE() << "no result was previewed";
        return outcome;
    }
    outcome.report = testsupport::previewed().last();
    for (const report::RenderedPage& page : outcome.report.pages)
        for (const report::RenderedBand& band : page.bands) {
            QStringList texts;
            for (const report::RenderedText& text : band.texts)
                if (text.name != printedAt)
                    texts << QString::fromStdString(text.name) + QLatin1Char('=') + text.text;
            outcome.printed << texts.join(QLatin1Char('|'));
        }
    return outcome;
}
