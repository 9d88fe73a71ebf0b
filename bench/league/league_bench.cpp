// The REDEV step over a season of 30 races of 1,000 birds: once in mode "Yes"
// from empty league tables (performances and sums), and once in mode "No" with no
// open race (the sums alone), each against the same work written straight against
// SQLite; and the first at a quarter of the season's birds, for the growth.
// run_league_bench.sh prints the figures.
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_league.h"
#include "season.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "league/league_tables.h"
#include "league/redev_step.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// A club folder with the catalogue's tables and the season's settled races, made once a size.
std::string storeSeason(bench::SeasonSize size = {})
{
    static std::map<int, std::string> made;
    auto found = made.find(size.birdsPerRace);
    if (found == made.end()) {
        const fs::path f = bench::dataFolder() / ("store-" + std::to_string(size.birdsPerRace));
        fs::create_directories(f);
        catalogue::createCatalogueTables(f.string(), {race::Level::Club, 1, 2026});
        store::Table programme(f.string(), "RaceMap1");
        programme.open();
        for (int race = 0; race < bench::kRaces; ++race) {
            const std::string name = bench::raceName(race);
            programme.append();
            programme.setString("RaceName", name);
            programme.setString("RaceType", "Old Birds");
            programme.setString("Flown", "Y");
            programme.post();
            store::Table file(f.string(), name);
            file.createTable(catalogue::raceFileDef(name, race::Level::Club));
            file.open();
            store::Transaction tx(file);
            for (const auto& b : bench::raceBirds(race, size)) {
                file.append();
                file.setString("MemNo", b.memNo);
                file.setString("Letters", "ZA");
                file.setString("Year", "2024");
                file.setString("RingNo", b.ringNo);
                file.setFloat("Velocity", b.velocity);
                file.setFloat("Distance", b.distance);
                file.setString("MemberName", b.memberName);
                file.setString("ClubName", "Kestrels");
                file.setString("BirdSex", "C");
                file.setInteger("ClubMembers", 50);
                file.setInteger("ClubPigeons", size.birdsPerRace);
                file.setDateTime("ReleaseDate", 46123.0);
                file.post();
            }
            tx.commit();
        }
        found = made.emplace(size.birdsPerRace, f.string()).first;
    }
    return found->second;
}

bench::RawLeague& rawSeason()
{
    static bench::RawLeague* raw = [] {
        const fs::path f = bench::dataFolder() / "raw";
        fs::create_directories(f);
        auto* league = new bench::RawLeague(f.string());
        league->createSeason();
        return league;
    }();
    return *raw;
}

void emptyStoreLeague(const std::string& folder)
{
    for (league::Category c : league::allCategories) {
        store::Table(folder, league::tablesOf(c).table).emptyTable();
        store::Table(folder, league::tablesOf(c).sumTable).emptyTable();
    }
    store::Table(folder, league::allSumTable).emptyTable();
}

std::int64_t rows(const std::string& folder, const char* table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

void settledStore(benchmark::State& state, bench::SeasonSize size)
{
    const std::string folder = storeSeason(size);
    const league::RedevStep step(folder);
    for (auto _ : state) {
        state.PauseTiming();
        emptyStoreLeague(folder);
        state.ResumeTiming();
        step.run(league::settledRacesMode);
    }
    if (rows(folder, "RedevAllSum") == 0)
        state.SkipWithError("the league stayed empty");
    state.counters["performances"] = static_cast<double>(rows(folder, "RedevShort") + rows(folder, "RedevMiddle")
                                                         + rows(folder, "RedevLong"));
}

void settledRaw(benchmark::State& state)
{
    bench::RawLeague& raw = rawSeason();
    for (auto _ : state) {
        state.PauseTiming();
        raw.emptyLeague();
        state.ResumeTiming();
        raw.runStep(true);
    }
}

void sumsStore(benchmark::State& state)
{
    const std::string folder = storeSeason();
    const league::RedevStep step(folder);
    if (rows(folder, "RedevShort") == 0)
        step.run(league::settledRacesMode);
    for (auto _ : state)
        step.run(league::openRacesMode);
}

void sumsRaw(benchmark::State& state)
{
    bench::RawLeague& raw = rawSeason();
    for (auto _ : state)
        raw.runStep(false);
}

// One pass per repetition; the fastest of three is reported.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

// Four passes per repetition at a quarter of the size, so both sizes run as long.
void quarter(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 4); }

}

BENCHMARK_CAPTURE(settledStore, whole, bench::SeasonSize{})->Name("settled/store")->Apply(large);
BENCHMARK(settledRaw)->Name("settled/raw")->Apply(large);
BENCHMARK(sumsStore)->Name("sums/store")->Apply(large);
BENCHMARK(sumsRaw)->Name("sums/raw")->Apply(large);
BENCHMARK_CAPTURE(settledStore, quarter, bench::kQuarterSeason)->Name("settled_quarter/store")->Apply(quarter);

BENCHMARK_MAIN();
