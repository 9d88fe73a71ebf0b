// The race results' table jobs at division level with 40 clubs: (a) the print
// options' preparation of a 20,000-row race as the race calculation left it;
// (b) "Effect Changes Made" on it after the preparation, every club's totals
// corrected; (c) the race picker's refresh over 60 race files of 5,000 rows, none
// marked flown yet. Every pass starts from the same rows, the files the job
// writes put back with the timing paused, against the same work straight against
// SQLite; and each job at a quarter of its size, for its growth.
// run_results_bench.sh prints the ratios and the growth.
#include "club_tables.h"
#include "data_folder.h"
#include "division_race.h"
#include "fastest_runs.h"
#include "raw_print_options.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "race/flown_flags.h"
#include "results/member_bird_totals.h"
#include "results/race_preparation.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kBirds = 20000;
constexpr int kFlagRaces = 60;
constexpr int kFlagBirds = 5000;
constexpr race::Level kLevel = race::Level::Division;
const std::string kRace = "Bench Race";

enum class Job { Prepare, EffectChanges, RefreshFlags };

const char* jobName(Job job)
{
    switch (job) {
    case Job::Prepare: return "prepare";
    case Job::EffectChanges: return "effect";
    default: return "refresh";
    }
}

std::string flagRaceName(int race) { return "Race " + std::to_string(race + 1); }

std::string fileOf(const std::string& table) { return table + ".db"; }

// A race file as the race calculation leaves it: the division's totals in every
// row, no position yet, its release date.
std::vector<store::FieldValues> raceRows(int race, int birds)
{
    std::vector<store::FieldValues> rows = bench::divisionRaceRows(race, birds);
    for (auto& row : rows) {
        row.emplace_back("DivMembers", std::int64_t{birds / bench::kDivisionBirdsPerMember});
        row.emplace_back("DivPigeons", std::int64_t{birds});
        row.emplace_back("ReleaseDate", 46123.0 + race);
    }
    return rows;
}

// The programme row of the race the print options prepare: flown, its totals
// as the race file counts them.
std::vector<store::FieldValues> preparedProgramme(int birds)
{
    return {{{"RaceName", kRace},
             {"RaceType", "Normal Program Races"},
             {"RaceDate", 46123.0},
             {"Flown", "Y"},
             {"Members", std::int64_t{birds / bench::kDivisionBirdsPerMember}},
             {"Pigeons", std::int64_t{birds}}}};
}

// The picker's programme: every race calculated, none marked flown, no date.
std::vector<store::FieldValues> flagProgramme(int races)
{
    std::vector<store::FieldValues> rows;
    for (int race = 0; race < races; ++race)
        rows.push_back({{"RaceName", flagRaceName(race)}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
    return rows;
}

// The files a job writes, put back before each of its passes.
std::vector<std::string> writtenFiles(Job job)
{
    if (job == Job::Prepare)
        return {fileOf(kRace)};
    if (job == Job::EffectChanges)
        return {fileOf(kRace), fileOf("RaceMap1")};
    return {fileOf("RaceMap1")};
}

// Every `ClubTemp` row one member and two birds more, as a user corrects the totals.
void correctClubTemp(const std::string& folder)
{
    store::Table clubTemp(folder, "ClubTemp");
    clubTemp.open();
    store::Transaction unit(clubTemp);
    for (clubTemp.first(); !clubTemp.eof(); clubTemp.next()) {
        clubTemp.edit();
        clubTemp.setInteger("Members", clubTemp.asInteger("Members") + 1);
        clubTemp.setInteger("Pigeons", clubTemp.asInteger("Pigeons") + 2);
        clubTemp.post();
    }
    unit.commit();
}

// A division folder with the catalogue's tables and the job's races, made once
// per job and size; the files the job writes are kept pristine beside it.
const std::string& storeFolder(Job job, int size)
{
    static std::map<std::pair<Job, int>, std::string> made;
    std::string& folder = made[{job, size}];
    if (!folder.empty())
        return folder;
    const std::string f = bench::subFolder(std::string("store-") + jobName(job) + "-" + std::to_string(size)).string();
    catalogue::createCatalogueTables(f, {kLevel, 1, 2026});
    bench::Tables tables;
    if (job == Job::RefreshFlags) {
        tables["RaceMap1"] = flagProgramme(size);
        for (int race = 0; race < size; ++race) {
            store::Table(f, flagRaceName(race)).createTable(catalogue::raceFileDef(flagRaceName(race), kLevel));
            tables[flagRaceName(race)] = raceRows(race, kFlagBirds);
        }
    } else {
        tables["RaceMap1"] = preparedProgramme(size);
        store::Table(f, kRace).createTable(catalogue::raceFileDef(kRace, kLevel));
        tables[kRace] = raceRows(0, size);
    }
    bench::fillTables(f, tables);
    if (job == Job::EffectChanges) {
        results::prepareRace(f, kRace, kLevel, "");
        correctClubTemp(f);
    }
    store::engine().closeAll();
    for (const std::string& file : writtenFiles(job))
        bench::keepPristine(f, file);
    return folder = f;
}

// The same in the raw baseline's files.
const bench::RawPrintOptions& rawFolder(Job job, int size)
{
    static std::map<std::pair<Job, int>, bench::RawPrintOptions> made;
    const auto found = made.find({job, size});
    if (found != made.end())
        return found->second;
    const bench::RawPrintOptions& raw =
        made.emplace(std::pair{job, size},
                     bench::RawPrintOptions(bench::subFolder(std::string("raw-") + jobName(job) + "-" + std::to_string(size))
                                           .string()))
            .first->second;
    if (job == Job::RefreshFlags) {
        raw.createTables(flagProgramme(size));
        for (int race = 0; race < size; ++race)
            raw.createRace(flagRaceName(race), raceRows(race, kFlagBirds));
    } else {
        raw.createTables(preparedProgramme(size));
        raw.createRace(kRace, raceRows(0, size));
    }
    if (job == Job::EffectChanges) {
        raw.prepare(kRace);
        raw.correctClubTemp();
    }
    for (const std::string& file : writtenFiles(job))
        bench::keepPristine(raw.folder(), file);
    return raw;
}

void restoreStore(Job job, const std::string& folder)
{
    store::engine().closeAll();
    for (const std::string& file : writtenFiles(job))
        bench::restorePristine(folder, file);
}

void restoreRaw(Job job, const bench::RawPrintOptions& raw)
{
    for (const std::string& file : writtenFiles(job))
        bench::restorePristine(raw.folder(), file);
}

// Rows of the programme marked flown.
std::int64_t flownRaces(const std::string& folder)
{
    store::Table races(folder, "RaceMap1");
    races.setFilter("Flown", std::string("Y"));
    races.open();
    return races.recordCount();
}

// Each club's corrected totals, summed.
std::int64_t correctedPigeons(int birds) { return birds + 2 * bench::kDivisionClubs; }

void jobStore(benchmark::State& state, Job job, int size)
{
    const std::string& folder = storeFolder(job, size);
    for (auto _ : state) {
        state.PauseTiming();
        restoreStore(job, folder);
        state.ResumeTiming();
        switch (job) {
        case Job::Prepare: {
            const results::Preparation p = results::prepareRace(folder, kRace, kLevel, "");
            bench::expectCount(state, static_cast<int>(p.pass.written), size, "not every row was numbered");
            break;
        }
        case Job::EffectChanges: {
            const race::Totals totals = results::applyMemberBirdTotals(folder, kRace, kLevel);
            bench::expectCount(state, static_cast<int>(totals.pigeons), static_cast<int>(correctedPigeons(size)),
                               "the corrected totals were not summed");
            break;
        }
        case Job::RefreshFlags:
            race::refreshFlownFlags(folder);
            break;
        }
    }
    if (job == Job::RefreshFlags)
        bench::expectCount(state, static_cast<int>(flownRaces(folder)), size, "not every race was marked flown");
}

void jobRaw(benchmark::State& state, Job job, int size)
{
    const bench::RawPrintOptions& raw = rawFolder(job, size);
    for (auto _ : state) {
        state.PauseTiming();
        restoreRaw(job, raw);
        state.ResumeTiming();
        switch (job) {
        case Job::Prepare:
            bench::expectCount(state, static_cast<int>(raw.prepare(kRace).written), size,
                               "not every row was numbered");
            break;
        case Job::EffectChanges:
            bench::expectCount(state, static_cast<int>(raw.effectChanges(kRace)),
                               static_cast<int>(correctedPigeons(size)), "the corrected totals were not summed");
            break;
        case Job::RefreshFlags:
            bench::expectCount(state, raw.refreshFlags(), size, "not every race was marked flown");
            break;
        }
    }
}

// One pass per repetition; the fastest of five is reported.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(jobStore, prepare, Job::Prepare, kBirds)->Name("prepare/store")->Apply(passes);
BENCHMARK_CAPTURE(jobRaw, prepare, Job::Prepare, kBirds)->Name("prepare/raw")->Apply(passes);
BENCHMARK_CAPTURE(jobStore, effect, Job::EffectChanges, kBirds)->Name("effect_changes/store")->Apply(passes);
BENCHMARK_CAPTURE(jobRaw, effect, Job::EffectChanges, kBirds)->Name("effect_changes/raw")->Apply(passes);
BENCHMARK_CAPTURE(jobStore, refresh, Job::RefreshFlags, kFlagRaces)->Name("refresh_flags/store")->Apply(passes);
BENCHMARK_CAPTURE(jobRaw, refresh, Job::RefreshFlags, kFlagRaces)->Name("refresh_flags/raw")->Apply(passes);
// A quarter of each job: the time must fall to a quarter with it.
BENCHMARK_CAPTURE(jobStore, prepare_quarter, Job::Prepare, kBirds / 4)->Name("prepare_quarter/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(jobStore, effect_quarter, Job::EffectChanges, kBirds / 4)->Name("effect_changes_quarter/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(jobStore, refresh_quarter, Job::RefreshFlags, kFlagRaces / 4)->Name("refresh_flags_quarter/store")
    ->Apply(passes);

BENCHMARK_MAIN();
