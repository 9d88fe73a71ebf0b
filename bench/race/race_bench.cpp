// Renumbering a 20,000-bird race, through the race library and in plain SQLite:
// from empty positions, after a new fastest bird (every position moves) and
// after a new slowest bird (one row changes); and from empty positions at a
// quarter of the size, for the growth. Each pass starts from a copy of the same
// file. run_race_bench.sh prints the ratios and the growth.
#include "race_rows.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_positions.h"
#include "raw_race.h"

#include "catalogue/race_file.h"
#include "race/positions.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kBirds = 20000;
const std::string kRace = "Bench Race";
constexpr auto kNumbering = race::Numbering::PositionAndClubPosition;   // the bird entry at club level

enum class Start { EmptyPositions, Numbered };
enum class NewBird { None, Fastest, Slowest };

fs::path folder(const std::string& name)
{
    return bench::subFolder(name);
}

const store::TableDef& def()
{
    static const store::TableDef d = catalogue::raceFileDef(kRace, race::Level::Club);
    return d;
}

const bench::RaceRows& rows()
{
    static const bench::RaceRows r(def());
    return r;
}

// A bird's values with its positions empty; `velocity` 0 keeps the row's own.
std::vector<store::Value> bird(std::int64_t row, double velocity = 0)
{
    std::vector<store::Value> values;
    rows().fill(row, values);
    values[static_cast<std::size_t>(def().fieldIndex("Position"))] = store::Value{};
    values[static_cast<std::size_t>(def().fieldIndex("ClubPosition"))] = store::Value{};
    if (velocity != 0)
        values[static_cast<std::size_t>(def().fieldIndex("Velocity"))] = velocity;
    return values;
}

void post(store::Table& raceFile, const std::vector<store::Value>& values)
{
    raceFile.append();
    for (std::size_t f = 0; f < values.size(); ++f)
        raceFile.setValue(def().fields[f].name, values[f]);
    raceFile.post();
}

// The store's race file of `birds` birds at the start, made once per start and size.
std::string storeOriginal(Start start, std::int64_t birds)
{
    static std::map<std::pair<Start, std::int64_t>, std::string> made;
    auto& path = made[{start, birds}];
    if (!path.empty())
        return path;
    const std::string size = std::to_string(birds);
    const std::string f = folder((start == Start::EmptyPositions ? "store-empty-" : "store-numbered-") + size).string();
    if (start == Start::EmptyPositions) {
        store::Table raceFile(f, kRace);
        raceFile.createTable(def());
        raceFile.open();
        store::Transaction unit(raceFile);
        for (std::int64_t row = 0; row < birds; ++row)
            post(raceFile, bird(row));
        unit.commit();
    } else {
        store::copyTableFile(storeOriginal(Start::EmptyPositions, birds), store::Table(f, kRace).filePath());
        race::renumberPositions(f, kRace, kNumbering);
    }
    return path = store::Table(f, kRace).filePath();
}

std::string rawOriginal(Start start, std::int64_t birds)
{
    static std::map<std::pair<Start, std::int64_t>, std::string> made;
    auto& path = made[{start, birds}];
    if (!path.empty())
        return path;
    const std::string size = std::to_string(birds);
    if (start == Start::EmptyPositions) {
        const std::string p = (folder("raw-empty-" + size) / "race.sqlite").string();
        bench::RawRace raw(p, def());
        raw.createTable();
        bench::RawPositions positions(p);
        for (std::int64_t row = 0; row < birds; ++row)
            positions.insertRow(bird(row));
        return path = p;
    }
    const std::string p = (folder("raw-numbered-" + size) / "race.sqlite").string();
    fs::copy_file(rawOriginal(Start::EmptyPositions, birds), p, fs::copy_options::overwrite_existing);
    bench::RawPositions(p).renumber(true);
    return path = p;
}

double newVelocity(NewBird kind)
{
    return kind == NewBird::Fastest ? 5000.0 : 1.0;
}

void renumberStore(benchmark::State& state, Start start, NewBird kind, std::int64_t birds)
{
    const std::string work = folder("store-work").string();
    const std::string original = storeOriginal(start, birds);
    for (auto _ : state) {
        state.PauseTiming();
        store::copyTableFile(original, store::Table(work, kRace).filePath());
        state.ResumeTiming();
        if (kind != NewBird::None) {
            store::Table raceFile(work, kRace);
            raceFile.open();
            post(raceFile, bird(birds, newVelocity(kind)));
        }
        const race::Renumbered r = race::renumberPositions(work, kRace, kNumbering);
        state.PauseTiming();
        if (r.numbered != birds + (kind == NewBird::None ? 0 : 1))
            state.SkipWithError("not every bird was numbered");
        store::engine().closeAll();
        state.ResumeTiming();
    }
}

void renumberRaw(benchmark::State& state, Start start, NewBird kind, std::int64_t birds)
{
    const std::string work = (folder("raw-work") / "race.sqlite").string();
    const std::string original = rawOriginal(start, birds);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* side : {"-wal", "-shm"})
            fs::remove(work + side);
        fs::copy_file(original, work, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        {
            bench::RawPositions raw(work);
            if (kind != NewBird::None)
                raw.insertRow(bird(birds, newVelocity(kind)));
            benchmark::DoNotOptimize(raw.renumber(true));
        }
    }
}

// One pass per repetition; the fastest of nine is reported.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 9, 1); }

// Four passes per repetition at a quarter of the size: each repetition then
// spans as long as a full-size one, so on a busy machine both sizes are as
// likely to be disturbed, and the growth compares like with like.
void quarterPasses(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 9, 4); }

}

BENCHMARK_CAPTURE(renumberStore, empty, Start::EmptyPositions, NewBird::None, kBirds)->Name("from_empty/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(renumberRaw, empty, Start::EmptyPositions, NewBird::None, kBirds)->Name("from_empty/raw")
    ->Apply(passes);
BENCHMARK_CAPTURE(renumberStore, fastest, Start::Numbered, NewBird::Fastest, kBirds)->Name("new_fastest/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(renumberRaw, fastest, Start::Numbered, NewBird::Fastest, kBirds)->Name("new_fastest/raw")
    ->Apply(passes);
BENCHMARK_CAPTURE(renumberStore, slowest, Start::Numbered, NewBird::Slowest, kBirds)->Name("new_slowest/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(renumberRaw, slowest, Start::Numbered, NewBird::Slowest, kBirds)->Name("new_slowest/raw")
    ->Apply(passes);
// A quarter of the birds: the renumbering from empty must cost a quarter of the time.
BENCHMARK_CAPTURE(renumberStore, empty_quarter, Start::EmptyPositions, NewBird::None, kBirds / 4)
    ->Name("from_empty_quarter/store")->Apply(quarterPasses);

BENCHMARK_MAIN();
