// Passing a season's files on: the registers (2,000 members, 120,000 distance
// rows, 20,000 birds, the race stations and programme) and 30 race files of 5,000
// rows, each table held open by another object, exported to a folder and staged
// for one e-mail, against plain SQLite checkpointing the same open files and
// copying them with a 1 MiB buffer beside each target, synced and renamed over
// it. run_exchange_bench.sh prints the ratios.
#include "club_tables.h"
#include "data_folder.h"
#include "registers/dataset_names.h"
#include "fastest_runs.h"
#include "raw_exchange.h"

#include "exchange/file_passing.h"
#include "exchange/staging.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using bench::memNo;
using bench::raceName;

constexpr int kMembers = 2000;
constexpr int kStations = 60;
constexpr int kBirdsPerMember = 10;
constexpr int kRaces = 30;
constexpr int kRaceRows = 5000;

// The tables season() fills besides the race files. fileNames() builds the list of files to pass
// on from this array, so a register added only in season() would be filled but neither exported
// nor staged.
const char* const kRegisters[] = {"MembersList1", "DistanceRecord", "DistPoint", "BirdRegister", "RaceMap1"};

bench::Tables season()
{
    bench::Tables t;
    const auto stationName = [](int s) { return "Point " + std::to_string(s); };
    for (int s = 0; s < kStations; ++s)
        t["DistPoint"].push_back({{"RaceName", stationName(s)}, {"Lat1", std::int64_t{28}}, {"Long1", std::int64_t{24}}});
    for (int m = 0; m < kMembers; ++m) {
        const std::string name = "Member " + std::to_string(m);
        t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", name}, {"OrgName", "Kestrels"}});
        // Each member gets a row for each station, with distances from 250.5 to 309.5.
        for (int s = 0; s < kStations; ++s)
            t["DistanceRecord"].push_back(
                {{"MemNo", memNo(m)}, {"RaceName", stationName(s)}, {"Distance", 250.5 + s}, {"MemberName", name}});
        // Ring numbers 50000 to 50009 repeat for each member, so only the member number tells two
        // members' birds apart.
        for (int b = 0; b < kBirdsPerMember; ++b)
            t["BirdRegister"].push_back(
                {{"MemNo", memNo(m)}, {"RingNo", std::to_string(50000 + b)}, {"Letters", "SA"}, {"Year", "2025"}});
    }
    for (int r = 0; r < kRaces; ++r) {
        t["RaceMap1"].push_back({{"RaceName", raceName(r)}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
        auto& rows = t[raceName(r)];
        // The rows go round the members: 5000 rows over 2000 members give members 0 to 999 three
        // birds each and the rest two. The row number serves as ring number, so it is unique
        // within a race.
        for (int i = 0; i < kRaceRows; ++i)
            rows.push_back({{"MemNo", memNo(i % kMembers)}, {"Letters", "SA"}, {"Year", "2025"},
                            {"RingNo", std::to_string(i)}, {"Velocity", 1100.0 + i % 97}});
    }
    return t;
}

const std::vector<std::string>& fileNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* table : kRegisters)
            n.push_back(std::string(table) + ".db");
        for (int r = 0; r < kRaces; ++r)
            n.push_back(raceName(r) + ".db");
        return n;
    }();
    return names;
}

// The season through the store, every table then held open as the windows hold theirs.
const std::string& storeFolder()
{
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("exchange-store");
        const bench::Tables tables = season();
        // A race file has to be created before it can be filled, while a register is already laid
        // out by the catalogue and is only emptied of default rows. fillTables() opens existing
        // tables, so it must come after this loop.
        for (const auto& [name, rows] : tables) {
            if (bench::isRaceTable(name))
                bench::createRaceFile(f, name);
            else
                store::Table(f, name).emptyTable();
        }
        bench::fillTables(f, tables);
        return f;
    }();
    return folder;
}

// Opens each table of fileNames() once and keeps it open until exit. Building the list calls
// storeFolder(), which completes the static data folder first; statics are destroyed in reverse
// order, so the tables go before their folder is deleted.
std::vector<std::unique_ptr<store::Table>>& heldTables()
{
    static std::vector<std::unique_ptr<store::Table>> held = [] {
        std::vector<std::unique_ptr<store::Table>> h;
        for (const std::string& file : fileNames()) {
            // Drops the three characters of ".db" to get the table name: "DistPoint.db" becomes
            // "DistPoint".
            h.push_back(std::make_unique<store::Table>(storeFolder(), file.substr(0, file.size() - 3)));
            h.back()->open();
        }
        return h;
    }();
    return held;
}

// The same files for the baseline, each copy holding every row.
const bench::RawExchange& raw()
{
    static const bench::RawExchange exchange = []() -> bench::RawExchange {
        const fs::path folder = bench::subFolder("exchange-raw");
        for (const std::string& file : fileNames())
            store::copyTableFile((fs::path(storeFolder()) / file).string(), (folder / file).string());
        return bench::RawExchange(folder.string(), fileNames());
    }();
    return exchange;
}

std::string target(const char* name) { return bench::subFolder(name).string(); }

void exportStore(benchmark::State& state)
{
    // Called for its effect alone: it builds the season and opens the tables before the loop, so
    // the timed passes do not include that work.
    heldTables();
    const std::string to = target("export-store");
    // A result that tests true is the failure case here. The target folder is the same for each
    // pass, so later passes meet the files left by earlier ones.
    for (auto _ : state)
        if (exchange::passFiles(storeFolder(), fileNames(), to))
            state.SkipWithError("a file was not passed on");
}

void exportRaw(benchmark::State& state)
{
    const std::string to = target("export-raw");
    // The baseline returns a count instead, to be held against the 35 names: five registers and
    // thirty races.
    for (auto _ : state)
        bench::expectCount(state, raw().passOn(to), static_cast<int>(fileNames().size()), "a file was not copied");
}

void stageStore(benchmark::State& state)
{
    heldTables();
    // Staging has a target folder of its own, apart from the export's, so neither job meets files
    // left by the other.
    const std::string to = target("stage-store");
    for (auto _ : state)
        if (exchange::stageFiles(storeFolder(), fileNames(), to))
            state.SkipWithError("a file was not staged");
}

void stageRaw(benchmark::State& state)
{
    const std::string to = target("stage-raw");
    for (auto _ : state)
        bench::expectCount(state, raw().stage(to), static_cast<int>(fileNames().size()), "a file was not staged");
}

// Three passes per repetition, with the fastest of five repetitions reported.
void runs(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 3); }

}

// The folders and files are built on first use by whichever benchmark needs them, so one of these
// can be run alone with a filter.
BENCHMARK(exportStore)->Name("export/store")->Apply(runs);
BENCHMARK(exportRaw)->Name("export/raw")->Apply(runs);
BENCHMARK(stageStore)->Name("stage/store")->Apply(runs);
BENCHMARK(stageRaw)->Name("stage/raw")->Apply(runs);

BENCHMARK_MAIN();
