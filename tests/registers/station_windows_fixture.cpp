/*
 * Creates the station windows for each test, publishes them through the window registry and takes
 * them down again afterwards. `SetUp` writes the club's row, creates the six windows and then
 * makes the registry current; `TearDown` undoes this in reverse. The other methods seed a station
 * or work on a data grid that is looked up by its control name.
 */
#include "station_windows_fixture.h"

#include "registers/TDeleteDisPointWindow.h"
#include "registers/TDisChangeWindow.h"
#include "registers/TDisUpdateWindow.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"
#include "ui/data_grid.h"

#include <QTest>

namespace {

// Pairs a class name with a factory. Listing a window constructs nothing yet; the lambda makes it
// when it is called.
template <class T>
ui::PersistentWindow made(const char* className)
{
    return {className, [] { return new T; }};
}

}

void StationWindowsTest::SetUp()
{
    RegistersTest::SetUp();
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Measure", "Km"}});
    m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
        made<TDistanceCalcWindow>("TDistanceCalcWindow"), made<TRaceAddWindow>("TRaceAddWindow"),
        made<TNewRacePointWindow>("TNewRacePointWindow"), made<TDisUpdateWindow>("TDisUpdateWindow"),
        made<TDisChangeWindow>("TDisChangeWindow"), made<TDeleteDisPointWindow>("TDeleteDisPointWindow")});
    m_registry->createAll();
    ui::setWindows(m_registry.get());
}

void StationWindowsTest::TearDown()
{
    for (QWidget* w : m_registry->created())
        w->hide();
    // The current registry is cleared before the object is destroyed, so the global pointer is not
    // left on a registry that has gone.
    ui::setWindows(nullptr);
    m_registry.reset();
    RegistersTest::TearDown();
}

void StationWindowsTest::showAndWait(QWidget& w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}

void StationWindowsTest::addStationAt(const std::string& name, int latDegrees, int longDegrees) const
{
    addRow("DistPoint", {{"RaceName", name},
                         {"Lat1", std::int64_t{latDegrees}},
                         {"Lat2", std::int64_t{0}},
                         {"Lat3", 0.0},
                         {"Long1", std::int64_t{longDegrees}},
                         {"Long2", std::int64_t{0}},
                         {"Long3", 0.0}});
}

// Emits the grid's `clicked` signal directly, without a mouse event. It returns straight after the
// first match, because the click may change the rows, as a delete does. A text that is not found
// fails the test.
void StationWindowsTest::clickRow(const QWidget& window, const char* grid, const QString& text, int column)
{
    auto* g = testsupport::control<ui::DataGrid>(window, grid);
    for (int r = 0; r < g->rowsShown(); ++r)
        if (g->cellText(r, column) == text) {
            emit g->clicked(g->model()->index(r, column));
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString() << " in " << grid;
}

QStringList StationWindowsTest::gridColumn(const QWidget& window, const char* grid, int column)
{
    auto* g = testsupport::control<ui::DataGrid>(window, grid);
    QStringList texts;
    for (int r = 0; r < g->rowsShown(); ++r)
        texts << g->cellText(r, column);
    return texts;
}
