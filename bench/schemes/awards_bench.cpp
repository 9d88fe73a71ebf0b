// The award passes over a season of 30 races of 5,000 birds at club level with
// "CRPU Awards" and "UPR Awards" both counted: (a) the two passes; (b) the UPR
// summary of the fullest bird table and (c) of the fullest loft table. Each
// against the same work written straight against SQLite; run_awards_bench.sh
// prints the ratios.
#include "award_season.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_awards.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "schemes/award_keys.h"
#include "schemes/award_summaries.h"
#include "schemes/crpu_awards.h"
#include "schemes/upr_awards.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The names in race order, as storeSeason creates the tables.
std::vector<std::string> raceNames()
{
    std::vector<std::string> names;
    for (int race = 0; race < bench::kAwardRaces; ++race)
        names.push_back(bench::awardRaceName(race));
    return names;
}

// Opens the table afresh and counts its rows. The benchmarks call it after their loops, to fail a
// run that wrote nothing.
std::int64_t storeRows(const std::string& folder, const std::string& table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

// The two award passes in the order the raw side also runs them, over the same thirty races and
// the same award year.
void passes(const std::string& folder)
{
    schemes::crpuAwards(folder, raceNames(), bench::kAwardYear);
    schemes::uprAwards(folder, raceNames(), race::Level::Club, bench::kAwardYear);
}

// A club folder with the catalogue's tables and the season's races.
const std::string& storeSeason()
{
    // The initialiser runs once, on the first call. The later store benchmarks reuse the folder
    // with its races and whatever award rows are already there.
    static const std::string folder = [] {
        const std::string f = (bench::dataFolder() / "store-awards").string();
        std::filesystem::create_directories(f);
        catalogue::createCatalogueTables(f, {race::Level::Club, 1, bench::kAwardYear});
        for (int race = 0; race < bench::kAwardRaces; ++race) {
            const std::string name = bench::awardRaceName(race);
            store::Table t(f, name);
            t.createTable(catalogue::raceFileDef(name, race::Level::Club));
            t.open();
            // Each race's 5,000 rows go in as one transaction.
            store::Transaction unit(t);
            store::appendRows(t, bench::awardRaceRows(race));
            unit.commit();
        }
        return f;
    }();
    return folder;
}

bench::RawAwards& rawSeason()
{
    // Created on first use and kept until the process ends, so the reference handed out stays
    // valid for every benchmark.
    static bench::RawAwards* raw = [] {
        auto* season = new bench::RawAwards((bench::dataFolder() / "raw-awards").string());
        season->createSeason();
        return season;
    }();
    return *raw;
}

void passesStore(benchmark::State& state)
{
    // Fetched ahead of the loop, so building the season is not timed.
    const std::string& folder = storeSeason();
    for (auto _ : state)
        passes(folder);
    // Looks at one table of each pass, since either pass could come out empty on its own.
    if (storeRows(folder, "OldBirdShort") == 0 || storeRows(folder, "UOldLoftShort") == 0)
        state.SkipWithError("no award rows were written");
}

void passesRaw(benchmark::State& state)
{
    bench::RawAwards& raw = rawSeason();
    for (auto _ : state) {
        // Same order as in passes, so both sides do equal work in each round.
        raw.crpu();
        raw.upr();
    }
    if (raw.rows("OldBirdShort") == 0 || raw.rows("UOldLoftShort") == 0)
        state.SkipWithError("no award rows were written");
}

void summaryStore(benchmark::State& state, const char* key)
{
    const std::string& folder = storeSeason();
    // A summary reads the award tables, so they must be filled first. The static makes this happen
    // once for the bird and loft benchmarks together, whichever runs first, and also when a filter
    // leaves out the pass benchmarks.
    static const bool written = (passes(folder), true);
    (void)written;
    for (auto _ : state)
        schemes::uprSummary(folder, *schemes::findAwardKey(key));
    // Both keys are checked in this one table; the name says bird, but the loft summary is looked
    // for here too.
    if (storeRows(folder, "USumBird") == 0)
        state.SkipWithError("no summary rows were written");
}

void summaryRaw(benchmark::State& state, const char* key)
{
    bench::RawAwards& raw = rawSeason();
    // Fills the baseline's award tables once, as summaryStore does for the store.
    static const bool written = (raw.crpu(), raw.upr(), true);
    (void)written;
    // Keeps the row count of the last round, so the check needs no further query.
    std::int64_t rows = 0;
    for (auto _ : state)
        rows = raw.summary(key);
    if (rows == 0)
        state.SkipWithError("no summary rows were written");
}

void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

}

BENCHMARK(passesStore)->Name("award_passes/store")->Apply(large);
BENCHMARK(passesRaw)->Name("award_passes/raw")->Apply(large);
// The capture binds the award key, so one function serves both the bird and the loft table.
BENCHMARK_CAPTURE(summaryStore, bird, bench::kSummaryBirdKey)->Name("bird_summary/store")->Apply(large);
BENCHMARK_CAPTURE(summaryRaw, bird, bench::kSummaryBirdKey)->Name("bird_summary/raw")->Apply(large);
BENCHMARK_CAPTURE(summaryStore, loft, bench::kSummaryLoftKey)->Name("loft_summary/store")->Apply(large);
BENCHMARK_CAPTURE(summaryRaw, loft, bench::kSummaryLoftKey)->Name("loft_summary/raw")->Apply(large);

BENCHMARK_MAIN();
