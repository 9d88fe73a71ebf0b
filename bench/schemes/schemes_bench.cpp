// The points engine over a season of 30 races of 5,000 birds at division level
// with 40 clubs, a "MemberLimit" row of 2/1000 and 20 club limits a race, no other
// scheme: (a) one run of its race passes (totals, co-efficients, renumbering,
// limits, reset); (b) "Recalculate All Schemes" emptying 150,000 points rows, the
// other result tables and the CRPU tables, then the whole run; (c) the points
// schemes' pass alone over the points season at club level (eight schemes), its
// races made ready once before timing; (d) the competitions' passes alone (UPR
// loft, ace and team, Saplo, three inter-club competitions) over the competitions
// season at division level, a first run's rows already written. Each against the
// same work written straight against SQLite; and (a) and (b) at a quarter of each
// race's birds, for the growth. run_schemes_bench.sh prints the figures.
#include "club_tables.h"
#include "competition_season.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "points_season.h"
#include "raw_competitions.h"
#include "raw_points.h"
#include "raw_schemes.h"
#include "season.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "race/settled_races.h"
#include "schemes/calculation_run.h"
#include "schemes/inter_club.h"
#include "schemes/points_engine.h"
#include "schemes/points_schemes.h"
#include "schemes/saplo_rating.h"
#include "schemes/upr_competitions.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

void appendAll(const std::string& folder, const std::string& table, const std::vector<store::FieldValues>& rows)
{
    store::Table t(folder, table);
    t.open();
    store::Transaction unit(t);
    store::appendRows(t, rows);
    unit.commit();
}

// The season's race files at the level, each open ("N") in the programme.
void writeOpenRaces(const std::string& folder, race::Level level,
                    const std::function<std::vector<store::FieldValues>(int)>& rows)
{
    std::vector<store::FieldValues> programme;
    for (int race = 0; race < bench::kSeasonRaces; ++race) {
        const std::string name = bench::seasonRaceName(race);
        programme.push_back({{"RaceName", name}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
        store::Table(folder, name).createTable(catalogue::raceFileDef(name, level));
        appendAll(folder, name, rows(race));
    }
    appendAll(folder, "RaceMap1", programme);
}

// A division folder with the catalogue's tables and the season's open races, made
// once a size; a copy of the race files as written sits beside it.
const std::string& storeSeason(bench::SeasonSize size = {})
{
    static std::map<int, std::string> made;
    auto found = made.find(size.raceBirds);
    if (found == made.end()) {
        const std::string f = (bench::dataFolder() / ("store-" + std::to_string(size.raceBirds))).string();
        fs::create_directories(f);
        catalogue::createCatalogueTables(f, {race::Level::Division, 1, 2026});
        appendAll(f, "SchemeRegister",
                  {{{"SchemeName", "MemberLimit"},
                    {"SpecialLimit", "Member"},
                    {"MemberLimit", std::int64_t{bench::kDayLimit}},
                    {"NightLimit", std::int64_t{bench::kNightLimit}}}});
        appendAll(f, "SchemeClubLimitList", bench::seasonClubLimits(size));
        writeOpenRaces(f, race::Level::Division, [size](int race) { return bench::seasonRaceRows(race, size); });
        store::engine().closeAll();
        for (int race = 0; race < bench::kSeasonRaces; ++race)
            bench::keepPristine(f, bench::seasonRaceName(race) + ".db");
        found = made.emplace(size.raceBirds, f).first;
    }
    return found->second;
}

void restoreStoreRaces(const std::string& folder)
{
    store::engine().closeAll();
    for (int race = 0; race < bench::kSeasonRaces; ++race)
        bench::restorePristine(folder, bench::seasonRaceName(race) + ".db");
}

std::int64_t storeRows(const std::string& folder, const std::string& table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

std::int64_t excludedBirds(const std::string& folder)
{
    store::Table t(folder, bench::seasonRaceName(0));
    t.setFilter("MarLimit", std::string("N"));
    t.open();
    return t.recordCount();
}

schemes::EngineParams engineParams(const std::string& folder)
{
    schemes::EngineParams p;
    p.database = folder;
    p.level = race::Level::Division;
    p.currentYear = 2026;
    return p;
}

bench::RawSchemes& rawSeason()
{
    static bench::RawSchemes* raw = [] {
        const std::string f = (bench::dataFolder() / "raw").string();
        auto* season = new bench::RawSchemes(f);
        season->createSeason();
        return season;
    }();
    return *raw;
}

void runStore(benchmark::State& state, bench::SeasonSize size)
{
    const std::string& folder = storeSeason(size);
    schemes::EngineParams params = engineParams(folder);
    params.memberLimits = race::MemberLimits{bench::kDayLimit, bench::kNightLimit};
    for (auto _ : state) {
        state.PauseTiming();
        restoreStoreRaces(folder);
        state.ResumeTiming();
        schemes::PointsEngine::run(params);
    }
    if (excludedBirds(folder) == 0)
        state.SkipWithError("no bird was excluded");
}

void runRaw(benchmark::State& state)
{
    bench::RawSchemes& raw = rawSeason();
    for (auto _ : state) {
        state.PauseTiming();
        raw.restoreRaces();
        state.ResumeTiming();
        raw.run();
    }
}

void recalculateStore(benchmark::State& state, bench::SeasonSize size)
{
    const std::string& folder = storeSeason(size);
    const schemes::SchemeCalculationRun run(engineParams(folder));
    for (auto _ : state) {
        state.PauseTiming();
        restoreStoreRaces(folder);
        store::Table(folder, "MainPointsRecord1").emptyTable();
        bench::fillTables(folder, {{"MainPointsRecord1", bench::seasonPointsRows(size)}});
        state.ResumeTiming();
        run.recalculateAll();
    }
    if (storeRows(folder, "MainPointsRecord1") != 0 || excludedBirds(folder) == 0)
        state.SkipWithError("the recalculation did not run");
}

void recalculateRaw(benchmark::State& state)
{
    bench::RawSchemes& raw = rawSeason();
    for (auto _ : state) {
        state.PauseTiming();
        raw.restoreRaces();
        raw.fillPoints();
        state.ResumeTiming();
        raw.recalculateAll();
    }
    if (raw.rows("MainPointsRecord1") != 0)
        state.SkipWithError("the points stayed");
}

schemes::EngineParams pointsParams(const std::string& folder)
{
    schemes::EngineParams p;
    p.database = folder;
    p.level = race::Level::Club;
    p.currentYear = 2026;
    p.redev = [](const std::string&) {};   // not the league's step: not measured here
    return p;
}

// A club folder with the points season; one engine run has readied its races
// (positions, the scheme members' lists) and written a first set of points.
const std::string& storePointsSeason()
{
    static const std::string folder = [] {
        const std::string f = (bench::dataFolder() / "store-points").string();
        fs::create_directories(f);
        catalogue::createCatalogueTables(f, {race::Level::Club, 1, 2026});
        appendAll(f, "FixList", {{{"OrgName", "Bench Club"}, {"VarLimit", 10.0}}});
        appendAll(f, "SchemeRegister", bench::pointsSchemes());
        appendAll(f, "SchemeSecondList", bench::pointsSecondList());
        appendAll(f, "SchemesSpecialList", bench::pointsSpecialList());
        appendAll(f, "SchemeMembers", bench::pointsSchemeMembers());
        writeOpenRaces(f, race::Level::Club, bench::pointsSeasonRaceRows);
        schemes::PointsEngine::run(pointsParams(f));
        return f;
    }();
    return folder;
}

void pointsStore(benchmark::State& state)
{
    const std::string& folder = storePointsSeason();
    const schemes::EngineParams params = pointsParams(folder);
    schemes::EngineRun run{params, schemes::flaggedSchemes(folder),
                           race::raceFilesFlown(folder, race::Flown::Open), 10.0, {}};
    for (auto _ : state)
        schemes::pointsSchemePass(run);
    if (storeRows(folder, "MainPointsRecord1") == 0 || storeRows(folder, "BestBird3") == 0)
        state.SkipWithError("no points were written");
}

void pointsRaw(benchmark::State& state)
{
    static bench::RawPoints* raw = [] {
        auto* season = new bench::RawPoints((bench::dataFolder() / "raw-points").string());
        season->createSeason();
        return season;
    }();
    for (auto _ : state)
        raw->run();
    if (raw->rows("MainPointsRecord1") == 0 || raw->rows("BestBird3") == 0)
        state.SkipWithError("no points were written");
}

void competitionPasses(schemes::EngineRun& run)
{
    schemes::uprCompetitionPass(run);
    schemes::saploPass(run);
    schemes::interClubPass(run);
}

// A division folder with the competitions season; one run of the passes has
// written their rows, so every timed run finds and updates them.
const std::string& storeCompetitionSeason()
{
    static const std::string folder = [] {
        const std::string f = (bench::dataFolder() / "store-competitions").string();
        fs::create_directories(f);
        catalogue::createCatalogueTables(f, {race::Level::Division, 1, 2026});
        appendAll(f, "RaceMap1", bench::competitionProgramme());
        appendAll(f, "SchemeRegister", bench::competitionSchemes());
        appendAll(f, "Nominations", bench::competitionNominations());
        appendAll(f, "Clubs", bench::competitionClubs());
        appendAll(f, "MembersList1", bench::competitionMembers());
        for (int race = 0; race < bench::kSeasonRaces; ++race) {
            const std::string name = bench::seasonRaceName(race);
            store::Table(f, name).createTable(catalogue::raceFileDef(name, race::Level::Division));
            appendAll(f, name, bench::competitionRaceRows(race));
        }
        const schemes::EngineParams params = engineParams(f);
        schemes::EngineRun run{params, schemes::flaggedSchemes(f), race::raceFilesFlown(f, race::Flown::Open), 0, {}};
        competitionPasses(run);
        return f;
    }();
    return folder;
}

void competitionsStore(benchmark::State& state)
{
    const std::string& folder = storeCompetitionSeason();
    const schemes::EngineParams params = engineParams(folder);
    schemes::EngineRun run{params, schemes::flaggedSchemes(folder),
                           race::raceFilesFlown(folder, race::Flown::Open), 0, {}};
    for (auto _ : state)
        competitionPasses(run);
    if (storeRows(folder, "MainPointsRecord1") == 0)
        state.SkipWithError("no rows were written");
}

void competitionsRaw(benchmark::State& state)
{
    static bench::RawCompetitions* raw = [] {
        auto* season = new bench::RawCompetitions((bench::dataFolder() / "raw-competitions").string());
        season->createSeason();
        season->run();
        return season;
    }();
    for (auto _ : state)
        raw->run();
    if (raw->rows("MainPointsRecord1") == 0)
        state.SkipWithError("no rows were written");
}

// One pass per repetition; the fastest of three is reported.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

// Four passes per repetition at a quarter of the size, so both sizes run as long.
void quarter(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 4); }

}

BENCHMARK_CAPTURE(runStore, whole, bench::SeasonSize{})->Name("engine_run/store")->Apply(large);
BENCHMARK(runRaw)->Name("engine_run/raw")->Apply(large);
BENCHMARK_CAPTURE(recalculateStore, whole, bench::SeasonSize{})->Name("recalculate_all/store")->Apply(large);
BENCHMARK(recalculateRaw)->Name("recalculate_all/raw")->Apply(large);
BENCHMARK(pointsStore)->Name("scheme_pass/store")->Apply(large);
BENCHMARK(pointsRaw)->Name("scheme_pass/raw")->Apply(large);
BENCHMARK(competitionsStore)->Name("competitions/store")->Apply(large);
BENCHMARK(competitionsRaw)->Name("competitions/raw")->Apply(large);
BENCHMARK_CAPTURE(runStore, quarter, bench::kQuarterSeason)->Name("engine_run_quarter/store")->Apply(quarter);
BENCHMARK_CAPTURE(recalculateStore, quarter, bench::kQuarterSeason)->Name("recalculate_all_quarter/store")
    ->Apply(quarter);

BENCHMARK_MAIN();
