// The member register's table jobs against plain SQLite doing the same reads and
// writes, on an organisation of 2,000 members and 60 race stations (120,000
// distance rows), 20,000 birds and 30 settled race files of 5,000 rows:
// completing the distance rows when all are there and for one new station, the
// purge of distance rows without a name, one member-number cascade, and the
// distance runs on co-ordinates and through the break point; and the cascade at a
// quarter of the rows, for its growth. run_registers_bench.sh prints the figures.
#include "data_folder.h"
#include "dataset_names.h"
#include "fastest_runs.h"
#include "raw_registers.h"

#include "registers/distance_rows.h"
#include "registers/distance_runs.h"
#include "registers/member_cascade.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using bench::expectCount;
using bench::memNo;
using bench::memberName;
using bench::raceName;
using bench::Row;
using bench::Tables;

constexpr int kMembers = 2000;
constexpr int kStations = 60;
constexpr int kBirdsPerMember = 10;
constexpr int kRaces = 30;
constexpr int kRaceRows = 5000;
const std::string kNewStation = "Zz New Station";
// The member whose number the cascade changes, back and forth.
const std::string kCascadeMember = "M1000";
const std::string kCascadeOther = "X1000";

// The organisation's size: the benchmark's, or, for the cascade's growth, a
// quarter of the settled races' rows (half the races, of half the rows each), of
// the stations and of each member's birds. The cascade's work is the files it
// opens and commits, one per settled race, and the member's rows in them: at the
// quarter it reaches about a quarter of the member's rows (the member keeps its
// three points rows and its scheme membership) in a little over half the files.
struct Size {
    int races = kRaces;
    int raceRows = kRaceRows;
    int stations = kStations;
    int birdsPerMember = kBirdsPerMember;
};
constexpr Size kQuarter{kRaces / 2, kRaceRows / 2, kStations / 4, kBirdsPerMember / 4};

std::string club(int m) { return "Club " + std::to_string(m % 12); }
std::string station(int s) { return "Station " + std::to_string(s); }

// Every table's rows, made once a size and written alike through the store and raw.
const Tables& dataset(Size size = {})
{
    static std::map<int, Tables> made;
    auto found = made.find(size.raceRows);
    if (found == made.end()) {
        Tables t;
        for (int m = 0; m < kMembers; ++m) {
            t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)},
                                         {"MemberLastName", "Surname"}, {"OrgName", club(m)},
                                         {"Latitude1", std::int64_t{25}}, {"Latitude2", std::int64_t{m % 60}},
                                         {"Latitude3", 42.7}, {"Longitude1", std::int64_t{28}},
                                         {"Longitude2", std::int64_t{m * 7 % 60}}, {"Longitude3", 1.5}});
            for (int s = 0; s < size.stations; ++s)
                t["DistanceRecord"].push_back({{"MemNo", memNo(m)}, {"RaceName", station(s)},
                                               {"Distance", 300.0 + s + m / 1000.0}, {"MemberName", memberName(m)},
                                               {"OrgName", club(m)}});
            for (int b = 0; b < size.birdsPerMember; ++b)
                t["BirdRegister"].push_back({{"MemNo", memNo(m)}, {"RingNo", std::to_string(10000 + b)},
                                             {"Letters", "ZA"}, {"Year", "2026"}, {"MemberName", memberName(m)}});
            for (int r = 0; r < 3; ++r)
                t["MainPointsRecord1"].push_back({{"MemNo", memNo(m)}, {"RaceName", raceName(r)},
                                                  {"SchemeName", "Season"}, {"MemberName", memberName(m)},
                                                  {"Points", std::int64_t{10 + r}}});
            t["SchemeMembers"].push_back({{"SchemeName", "Season"}, {"MemNo", memNo(m)}, {"MemberName", memberName(m)}});
        }
        for (int s = 0; s < size.stations; ++s)
            t["DistPoint"].push_back({{"RaceName", station(s)}, {"Lat1", std::int64_t{29 + s % 5}},
                                      {"Lat2", std::int64_t{s % 60}}, {"Lat3", 12.5},
                                      {"Long1", std::int64_t{20 + s % 8}}, {"Long2", std::int64_t{s * 11 % 60}},
                                      {"Long3", 3.25}});
        t["BreakPoint"].push_back({{"RaceName", "BreakPoint Race Point"}, {"Lat1", std::int64_t{30}},
                                   {"Lat2", std::int64_t{10}}, {"Long1", std::int64_t{24}},
                                   {"Long2", std::int64_t{30}}});
        for (int r = 0; r < size.races; ++r) {
            t["RaceMap1"].push_back({{"RaceName", raceName(r)}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
            for (int i = 0; i < size.raceRows; ++i) {
                const int m = (i * 7 + r) % kMembers;
                t[raceName(r)].push_back({{"MemNo", memNo(m)}, {"Letters", "ZA"}, {"Year", "2026"},
                                          {"RingNo", std::to_string(100000 + i)}, {"MemberName", memberName(m)},
                                          {"Velocity", 1200.0 + i % 300}, {"ClubName", club(m)}});
            }
        }
        found = made.emplace(size.raceRows, std::move(t)).first;
    }
    return found->second;
}

// The organisation through the store: the catalogue applied, then every row.
const std::string& storeFolder(Size size = {})
{
    static std::map<int, std::string> made;
    auto found = made.find(size.raceRows);
    if (found == made.end()) {
        const std::string f = bench::clubFolder("registers-store-" + std::to_string(size.raceRows));
        for (const auto& [name, rows] : dataset(size)) {
            if (bench::isRaceTable(name))
                bench::createRaceFile(f, name);
            else
                store::Table(f, name).emptyTable();   // the catalogue's own rows give way to the dataset's
        }
        bench::fillTables(f, dataset(size));
        found = made.emplace(size.raceRows, f).first;
    }
    return found->second;
}

// The same rows in plain SQLite files with the store's layouts.
const bench::RawRegisters& raw()
{
    static const bench::RawRegisters registers = [] {
        bench::RawRegisters r(bench::subFolder("registers-raw").string());
        r.copyTables(storeFolder(), dataset());
        return r;
    }();
    return registers;
}

void completeAllStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    for (auto _ : state)
        expectCount(state, registers::DistanceRowCompletion(folder), 0, "rows appended to a complete table");
}

void completeAllRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state)
        expectCount(state, raw().completeDistances(), 0, "rows appended to a complete table");
}

// A station added elsewhere: one row per member. The station and its rows go
// again between runs, untimed.
void completeStationStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    for (auto _ : state) {
        state.PauseTiming();
        {
            store::Table stations(folder, "DistPoint");
            stations.open();
            stations.append();
            stations.setString("RaceName", kNewStation);
            stations.post();
        }
        state.ResumeTiming();
        expectCount(state, registers::DistanceRowCompletion(folder), kMembers, "not one row per member");
        state.PauseTiming();
        for (const char* table : {"DistanceRecord", "DistPoint"}) {
            store::Table rows(folder, table);
            rows.setFilter("RaceName", kNewStation);
            rows.open();
            store::Transaction unit(rows);
            for (rows.first(); !rows.eof();)
                rows.deleteRow();
            unit.commit();
        }
        state.ResumeTiming();
    }
}

void completeStationRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state) {
        state.PauseTiming();
        bench::RawFile(raw().path("DistPoint")).exec("INSERT INTO data (\"RaceName\") VALUES ('" + kNewStation + "')");
        state.ResumeTiming();
        expectCount(state, raw().completeDistances(), kMembers, "not one row per member");
        state.PauseTiming();
        for (const char* table : {"DistanceRecord", "DistPoint"})
            bench::RawFile(raw().path(table)).exec("DELETE FROM data WHERE \"RaceName\" = '" + kNewStation + "'");
        state.ResumeTiming();
    }
}

void purgeStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    for (auto _ : state) {
        int purged = registers::BlankRowPurge(folder, "DistanceRecord", "MemberName");
        purged += registers::BlankRowPurge(folder, "DistanceRecord", "RaceName");
        expectCount(state, purged, 0, "rows purged from a table without blank names");
    }
}

void purgeRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state) {
        const int purged = raw().purgeDistances("MemberName") + raw().purgeDistances("RaceName");
        expectCount(state, purged, 0, "rows purged from a table without blank names");
    }
}

// The member's rows, at the benchmark's size: 5,000 race rows spread over 2,000
// members in each of 30 races, 10 birds, 60 distances, 3 points rows and its
// scheme membership.
int cascadeRows(Size size = {})
{
    int rows = size.birdsPerMember + size.stations + 3 + 1;
    for (const auto& [name, table] : dataset(size))
        if (bench::isRaceTable(name))
            rows += static_cast<int>(std::count_if(table.begin(), table.end(), [](const Row& row) {
                return std::get<std::string>(row.front().second) == kCascadeMember;
            }));
    return rows;
}

void cascadeStore(benchmark::State& state, Size size)
{
    const std::string& folder = storeFolder(size);
    const int want = cascadeRows(size);
    bool there = false;
    for (auto _ : state) {
        registers::MemberChangeCascade cascade(folder);
        const int changed = there ? cascade.run(kCascadeOther, kCascadeMember, memberName(1000))
                                  : cascade.run(kCascadeMember, kCascadeOther, memberName(1000));
        there = !there;
        expectCount(state, changed, want, "not every row of the member changed");
    }
}

void cascadeRaw(benchmark::State& state)
{
    raw();
    const int want = cascadeRows();
    bool there = false;
    for (auto _ : state) {
        const int changed = there ? raw().changeMember(kCascadeOther, kCascadeMember, memberName(1000))
                                  : raw().changeMember(kCascadeMember, kCascadeOther, memberName(1000));
        there = !there;
        expectCount(state, changed, want, "not every row of the member changed");
    }
}

// Each pass takes the other formula, so every pass writes every row anew.
const char* formulaOfPass(int pass) { return pass % 2 == 0 ? "Clarke" : "WGS84"; }

constexpr int kAllPairs = kMembers * kStations;

void coordinateRunStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    int pass = 0;
    for (auto _ : state) {
        const auto outcome = registers::coordinateRun(folder, {formulaOfPass(pass++), "Km"});
        expectCount(state, outcome.written, kAllPairs, "not every pair written");
    }
}

void coordinateRunRaw(benchmark::State& state)
{
    raw();
    int pass = 0;
    for (auto _ : state)
        expectCount(state, raw().coordinateDistances(formulaOfPass(pass++)), kAllPairs, "not every pair written");
}

void breakPointRunStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    int pass = 0;
    for (auto _ : state) {
        const auto outcome = registers::breakPointRun(folder, {formulaOfPass(pass++), "Km"});
        expectCount(state, outcome.written, kStations + kAllPairs, "not every station and pair written");
    }
}

void breakPointRunRaw(benchmark::State& state)
{
    raw();
    int pass = 0;
    for (auto _ : state)
        expectCount(state, raw().breakPointDistances(formulaOfPass(pass++)), kStations + kAllPairs,
                    "not every station and pair written");
}

// Each job a few passes per repetition; the fastest of five repetitions is reported.
void runs(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 4); }

// Four times the passes at a quarter of the size, so both sizes run as long.
void quarterRuns(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 16); }

}

BENCHMARK(completeAllStore)->Name("complete_all/store")->Apply(runs);
BENCHMARK(completeAllRaw)->Name("complete_all/raw")->Apply(runs);
BENCHMARK(completeStationStore)->Name("complete_station/store")->Apply(runs);
BENCHMARK(completeStationRaw)->Name("complete_station/raw")->Apply(runs);
BENCHMARK(purgeStore)->Name("purge/store")->Apply(runs);
BENCHMARK(purgeRaw)->Name("purge/raw")->Apply(runs);
BENCHMARK_CAPTURE(cascadeStore, whole, Size{})->Name("cascade/store")->Apply(runs);
BENCHMARK(cascadeRaw)->Name("cascade/raw")->Apply(runs);
BENCHMARK(coordinateRunStore)->Name("coordinate_run/store")->Apply(runs);
BENCHMARK(coordinateRunRaw)->Name("coordinate_run/raw")->Apply(runs);
BENCHMARK(breakPointRunStore)->Name("break_point_run/store")->Apply(runs);
BENCHMARK(breakPointRunRaw)->Name("break_point_run/raw")->Apply(runs);
BENCHMARK_CAPTURE(cascadeStore, quarter, kQuarter)->Name("cascade_quarter/store")->Apply(quarterRuns);

BENCHMARK_MAIN();
