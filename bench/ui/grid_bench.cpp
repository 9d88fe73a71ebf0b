// A data grid over a race table of 1,000 and of 20,000 rows: moving the grid to a
// row and posting an edit of that row, as a user does one row at a time, against
// plain SQLite's keyed update of the same row committed on its own. The grid must
// cost no more over the large table than over the small one. And a shown grid of
// ten columns over 5,000 and 20,000 rows: one cell written through it, which
// measures that row's values alone for the columns' widths, beside the whole
// reload, which measures the first screens of rows. run_ui_bench.sh prints the
// ratios.
#include "data_folder.h"
#include "fastest_runs.h"
#include "race_rows.h"
#include "raw_race.h"

#include "store/errors.h"
#include "store/table.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using bench::benchRaceDef;
using bench::benchRaceRows;
using bench::kRaceName;

// The race table of `count` rows through the store, made once per size.
std::string storeTable(std::int64_t count)
{
    static std::map<std::int64_t, std::string> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    const std::string folder = bench::subFolder("grid-store-" + std::to_string(count)).string();
    store::Table table(folder, kRaceName);
    table.createTable(benchRaceDef());
    table.open();
    store::Transaction tx(table);
    std::vector<store::Value> values;
    for (std::int64_t row = 0; row < count; ++row)
        benchRaceRows().append(table, row, values);
    tx.commit();
    return made[count] = folder;
}

std::string rawTable(std::int64_t count)
{
    static std::map<std::int64_t, std::string> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    const std::string path = (bench::subFolder("grid-raw-" + std::to_string(count)) / "race.sqlite").string();
    bench::RawRace raw(path, benchRaceDef());
    raw.createTable();
    raw.insertRows(benchRaceRows(), count);
    return made[count] = path;
}

// The key of each row in the grid's order (the primary key's), read once.
std::vector<bench::RaceKey> keysInGridOrder(std::int64_t count)
{
    store::Table table(storeTable(count), kRaceName);
    table.open();
    std::vector<bench::RaceKey> keys;
    for (table.first(); !table.eof(); table.next())
        keys.push_back({table.asString("MemNo"), table.asString("Letters"), table.asString("Year"),
                        table.asString("RingNo")});
    return keys;
}

// The rows visited, in an order unrelated to the file's; the same for both.
std::vector<int> visits(std::int64_t count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(1899));
    return order;
}

constexpr int kVelocityColumn = 2;
constexpr int kShownVelocityColumn = 4;

void gridEdit(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    store::Table table(storeTable(count), kRaceName);
    table.open();
    ui::DataSource source(table);
    ui::DataGrid grid;
    std::string failed;
    grid.setPostFailed([&failed](const store::EngineError& error) { failed = error.what(); });
    grid.bind(&source, {{"MemNo", {}}, {"MemberName", {}}, {"Velocity", {}}, {"ClubName", {}}, {"Position", {}}});
    // Not shown: painting and the cell editors are Qt's own work, the same whatever
    // the table's size; what is measured is the grid keeping its rows and the table's.
    grid.setEditable(true);
    if (grid.rowsShown() != count) {
        state.SkipWithError("the grid does not show every row");
        return;
    }
    const std::vector<int> order = visits(count);
    std::size_t next = 0;
    // Every edit writes a velocity no row holds yet: an unchanged cell writes nothing.
    static double velocity = 1000;
    const std::uint64_t stampBefore = table.changeStamp();
    for (auto _ : state) {
        const int row = order[next++ % order.size()];
        grid.setCurrentIndex(grid.model()->index(row, kVelocityColumn));
        grid.model()->setData(grid.model()->index(row, kVelocityColumn), QString::number(velocity += 0.5),
                              Qt::EditRole);
    }
    if (!failed.empty())
        state.SkipWithError(failed.c_str());
    else if (table.changeStamp() - stampBefore != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("an edit did not reach the table");
}

void rawEdit(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    const std::vector<bench::RaceKey> keys = keysInGridOrder(count);
    bench::RawRace raw(rawTable(count), benchRaceDef());
    const std::vector<int> order = visits(count);
    std::size_t next = 0;
    // As the grid's: a velocity no row holds yet. Counting again from the same
    // start in each run would give the rows visited again the values they already
    // hold, and SQLite's update of an unchanged value writes less.
    static double velocity = 1000;
    bool missed = false;
    for (auto _ : state) {
        const int row = order[next++ % order.size()];
        missed = !raw.updateVelocity(keys[static_cast<std::size_t>(row)], velocity += 0.5) || missed;
    }
    if (missed)
        state.SkipWithError("a key found no row");
}

// A grid of ten columns over the race table of `count` rows, shown as a window shows it.
struct ShownGrid {
    explicit ShownGrid(std::int64_t count) : table(storeTable(count), kRaceName), source(table)
    {
        table.open();
        grid.setPostFailed([this](const store::EngineError& error) { failed = error.what(); });
        grid.bind(&source, {{"MemNo", {}}, {"Letters", {}}, {"Year", {}}, {"RingNo", {}}, {"Velocity", {}},
                            {"ClubName", {}}, {"MemberName", {}}, {"Distance", {}}, {"Position", {}},
                            {"BirdColour", {}}});
        grid.setEditable(true);
        grid.resize(1000, 600);
        grid.show();
        QApplication::processEvents();
    }
    store::Table table;
    ui::DataSource source;
    ui::DataGrid grid;
    std::string failed;
};

void shownCellChange(benchmark::State& state)
{
    ShownGrid shown(state.range(0));
    const std::vector<int> order = visits(state.range(0));
    std::size_t next = 0;
    static double velocity = 5000;
    const std::uint64_t stampBefore = shown.table.changeStamp();
    for (auto _ : state) {
        const QModelIndex cell = shown.grid.model()->index(order[next++ % order.size()], kShownVelocityColumn);
        shown.grid.model()->setData(cell, QString::number(velocity += 0.5), Qt::EditRole);
    }
    if (!shown.failed.empty())
        state.SkipWithError(shown.failed.c_str());
    else if (shown.table.changeStamp() - stampBefore != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a change did not reach the table");
}

void shownReload(benchmark::State& state)
{
    ShownGrid shown(state.range(0));
    for (auto _ : state)
        shown.source.refresh();
    if (shown.grid.rowsShown() != state.range(0))
        state.SkipWithError("the grid does not show every row");
}

void edits(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(20000);
    bench::fastestOf(b, 9, 0, benchmark::kMicrosecond);
}

void shown(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 0, benchmark::kMicrosecond); }

}

BENCHMARK(gridEdit)->Name("edit/grid")->Apply(edits);
BENCHMARK(rawEdit)->Name("edit/raw")->Apply(edits);
BENCHMARK(shownCellChange)->Name("change/shown")->Arg(5000)->Arg(20000)->Apply(shown);
BENCHMARK(shownReload)->Name("reload/shown")->Arg(5000)->Apply(shown);
