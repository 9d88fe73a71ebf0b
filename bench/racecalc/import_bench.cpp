// The clock import of 20,000 clocked birds (400 members with 50 birds each, 25 in
// each of two races that have one clock detail each) into race files made on the
// way, with the positions of both races, through the store against plain SQLite
// doing the same reads and writes (raw_clock_import.h); and the store's import of
// a quarter of the members, for the growth. run_racecalc_bench.sh prints both.
#include "raw_clock_import.h"

#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "registers/raw_registers.h"

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_entry.h"
#include "racecalc/clock_import.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 400;
constexpr int kBirdsPerMember = 50;
// Races and stations pair up by index: race r is flown from station r.
const std::string kRaces[] = {"Race A", "Race B"};
const std::string kStations[] = {"Station A", "Station B"};

// Zero-padded to four digits, so that member numbers sort as text in the same order as by number,
// up to 9999.
std::string memNo(int m)
{
    char text[16];
    std::snprintf(text, sizeof text, "M%04d", m);
    return text;
}

// Day 0 is the evening the clocks are started, day 1 the day the birds are released and clocked.
double day(int d) { return store::encodeDate(2026, 6, 14) + d; }

// Widens before multiplying, so the product is worked out in 64 bits.
std::int64_t birdsOf(int members) { return std::int64_t{members} * kBirdsPerMember; }

// The club's rows by table name, the one source for both sides: fillTables() writes them for the
// store and RawFile for SQLite. All of it follows from `members`, so a quarter of the members
// gives a quarter of the birds in the same two races.
bench::Tables dataset(int members)
{
    const std::int64_t birds = birdsOf(members);
    bench::Tables t;
    t["FixList"].push_back({{"OrgName", "Kestrels"}, {"Province", "Gauteng"}, {"VarLimit", 2.0},
                            {"Measure", "Km"}, {"RegOption", "None"}});
    for (int r = 0; r < 2; ++r) {
        t["RaceMap1"].push_back({{"RaceName", kRaces[r]}, {"RaceType", "Normal Program Races"},
                                 {"RacePoint", kStations[r]}, {"Members", std::int64_t{members}},
                                 {"Pigeons", birds / 2}, {"Weather", "Clear"}, {"Wind", "NW"}});
        // The clocks run from 21:00 the evening before until 19:00, with the release at 08:00, so
        // every clocking below, between 10:00:00 and 10:59:59, falls after the release and before
        // the end.
        t["ClockDetailRace"].push_back(
            {{"RaceName", kRaces[r]}, {"StartDateTime", day(0) + store::encodeTime(21, 0, 0)},
             {"EndDateTime", day(1) + store::encodeTime(19, 0, 0)}, {"BirdClockDate", day(1)},
             {"ReleaseDateTime", day(1) + store::encodeTime(8, 0, 0)}, {"ReleaseDate", day(1)},
             {"ReleaseTime", store::encodeTime(8, 0, 0)}, {"NightTimeN", ""},
             {"MemberNumber", std::int64_t{members}}, {"BirdNumber", birds / 2}});
    }
    for (int m = 0; m < members; ++m) {
        t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", "Fancier " + memNo(m)},
                                     {"OrgName", "Falcons"}, {"Group", "A"}});
        // RaceName holds the station here, not the race, so a distance is found through the race's
        // RacePoint. Member 8 has 302 to Station A and 352 to Station B.
        for (int r = 0; r < 2; ++r)
            t["DistanceRecord"].push_back({{"MemNo", memNo(m)}, {"RaceName", kStations[r]},
                                           {"Distance", 300.0 + m * 0.25 + r * 50},
                                           {"MemberName", "Fancier " + memNo(m)}, {"OrgName", "Falcons"}});
        for (int b = 0; b < kBirdsPerMember; ++b) {
            // Numbered across the whole club, which keeps ring numbers unique. Member 1's bird 11
            // is bird 61: ring 100061, clocked at 10:01:07 and, as 11 is odd, flown in Race B. The
            // even and odd split gives each race 25 of a member's 50 birds, the number VarTime
            // carries.
            const int bird = m * kBirdsPerMember + b;
            t["ElectronicClocks3"].push_back(
                {{"MemNo", memNo(m)}, {"Letters", "ZA"}, {"Year", "05"},
                 {"RingNo", std::to_string(100000 + bird)}, {"BirdColour", "BB"}, {"BirdSex", b % 2 ? "H" : "C"},
                 {"BirdClockTime", store::encodeTime(10, bird % 60, (bird * 7) % 60)},
                 {"BirdClockDate", day(1)}, {"MemberName", "Fancier " + memNo(m)},
                 {"RaceName", kRaces[b % 2]}, {"VarTime", std::int64_t{kBirdsPerMember / 2}},
                 {"NationalNom", b % 7 == 0 ? "03" : ""}});
        }
    }
    return t;
}

// The tables the import opens besides those with rows.
const char* const kEmptyTables[] = {"BirdBasket", "RaceTemp2", "BirdList", "BirdRegister"};

// The club's folder with `members` members' clock rows, made once a size.
const fs::path& storeTemplate(int members)
{
    // A map keeps its entries in place as it grows, so a reference returned for one size stays
    // valid when another is made.
    static std::map<int, fs::path> folders;
    auto made = folders.find(members);
    if (made == folders.end()) {
        const fs::path f = bench::clubFolder("import-store-template-" + std::to_string(members));
        bench::fillTables(f.string(), dataset(members));
        // The template is copied file by file later, so the engine must let go of its tables
        // first.
        store::engine().closeAll();
        made = folders.emplace(members, f).first;
    }
    return made->second;
}

// Made for the full club only, since the quarter run has no raw counterpart. Each file takes its
// layout from the catalogue, so every name in dataset() and kEmptyTables needs an entry there.
const fs::path& rawTemplate()
{
    static const fs::path folder = [] {
        const fs::path f = bench::subFolder("import-raw-template");
        const auto path = [&f](const std::string& table) { return (f / (table + ".sqlite")).string(); };
        for (const auto& [name, rows] : dataset(kMembers)) {
            bench::RawFile file(path(name));
            file.create(catalogue::findCatalogueEntry(name)->def);
            file.insert(rows);
        }
        // Created without rows, so that the raw import finds these files too.
        for (const char* name : kEmptyTables)
            bench::RawFile(path(name)).create(catalogue::findCatalogueEntry(name)->def);
        return f;
    }();
    return folder;
}

// Clears the target first: the import makes race files as it goes, and those of the pass before
// would otherwise still be there, so the next pass would not start from the same state.
fs::path freshCopy(const fs::path& from, const std::string& name)
{
    const fs::path to = bench::dataFolder() / name;
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    return to;
}

// Stands in for the entry window: it shows nothing and picks no clock detail, so the time measured
// is the import's own and not that of a display.
class NoEntry final : public racecalc::ClockImportEntry {
public:
    void showMember(const racecalc::MemberDetails&) override {}
    void showDistance(const std::string&) override {}
    void showRaceFile(const std::string&) override {}
    void showRaceDetails(const racecalc::ProgrammeRow&) override {}
    void showBird(const racecalc::ImportedBirdFields&) override {}
    void showVelocity(const std::string&) override {}
    void showClockDetail(const racecalc::ClockChoiceTexts&) override {}
    void memberBirdsChanged(std::optional<std::int64_t>) override {}
    std::optional<race::ClockDetailKey> chooseClockDetail(const std::string&) override { return std::nullopt; }
    void warnUnregistered() override {}
    void importEnded() override {}
};

// Turns a short import into a benchmark error, so that a pass that skipped birds does not go by as
// a fast one.
void checkImported(benchmark::State& state, std::int64_t imported, int members)
{
    if (imported != birdsOf(members))
        state.SkipWithError("not every bird was imported");
}

// The template is made before the loop and each pass imports into its own copy; copying, checking
// and closing the engine's files are left out of the time.
void throughStore(benchmark::State& state, int members)
{
    storeTemplate(members);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = freshCopy(storeTemplate(members), "import-store");
        NoEntry entry;
        state.ResumeTiming();
        const auto out = racecalc::importClocks(
            {racecalc::ClockImportMode::OwnFolder, folder.string(), "", "0", race::Level::Club}, entry);
        state.PauseTiming();
        checkImported(state, out.report.imported, members);
        // Closed before the next pass, whose freshCopy() deletes the folder these files are in.
        store::engine().closeAll();
        state.ResumeTiming();
    }
    // Birds, not passes, are the items, so the rate reads as birds per second at either size.
    state.SetItemsProcessed(state.iterations() * birdsOf(members));
}

// The same steps as throughStore() on the raw files, held to the same number of birds.
void throughRaw(benchmark::State& state)
{
    rawTemplate();
    for (auto _ : state) {
        state.PauseTiming();
        const bench::RawClockImport raw(freshCopy(rawTemplate(), "import-raw").string());
        state.ResumeTiming();
        const std::int64_t imported = raw.run(0, race::Level::Club);
        state.PauseTiming();
        checkImported(state, imported, kMembers);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * birdsOf(kMembers));
}

// One pass per repetition; the fastest of nine is reported (a pass's time wanders
// with the syncs of its fold-backs, more than the ratio and growth can bear at five).
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 9, 1); }

// Four passes per repetition at a quarter of the members, so both sizes run as long.
void quarter(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 9, 4); }

}

// The explicit names pair each store run with its raw run; the function after the name sets passes
// and repetitions.
BENCHMARK_CAPTURE(throughStore, whole, kMembers)->Name("clock_import/store")->Apply(large);
BENCHMARK(throughRaw)->Name("clock_import/raw")->Apply(large);
BENCHMARK_CAPTURE(throughStore, quarter, kMembers / 4)->Name("clock_import_quarter/store")->Apply(quarter);

BENCHMARK_MAIN();
