// The race entry's biggest jobs through the store against plain SQLite doing the
// same reads and writes: picking an existing race of 20,000 birds (the walk that
// drops rows without a full ring, rebuilds the clock details and writes the club
// counts into every row, then the offers), entering a member with 50 birds in it
// (the member's list and the birds offered), "Re-Calculate Race" over the race (a
// distance look-up, a velocity and a write per row, one renumbering) and "Delete
// Selected Bird" from the middle of its velocity order. The window's own tables
// are held open on both sides, as while it is shown; and the store's recalculation
// of a race of a quarter of the members, for the growth. run_racecalc_bench.sh
// prints the figures and fails above their bounds.
#include "raw_race_entry.h"
#include "raw_recalculation.h"

#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_positions.h"
#include "registers/raw_registers.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "race/positions.h"
#include "racecalc/bird_deletion.h"
#include "racecalc/member_distance.h"
#include "racecalc/member_entry.h"
#include "racecalc/race_opening.h"
#include "racecalc/recalculation.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using bench::Row;
using bench::Rows;

constexpr int kMembers = 400;
constexpr int kBirdsPerMember = 50;
// Rows without a year, added past the real birds: a selection must delete them and a recalculation
// must report them.
constexpr int kBlankRows = 10;
const std::string kRace = "Bench Race";
const std::string kType = "Normal Program Races";
const std::string kStation = "Bench Station";
// Bird entry is timed for this member, number 7 counted from 0, with rings 100350 to 100399.
const std::string kMember = "M0007";

// Four digits with leading zeros, so that text order is also number order.
std::string memNo(int m)
{
    char text[16];
    std::snprintf(text, sizeof text, "M%04d", m);
    return text;
}

// The day of the month: the clocks start on the 6th and the birds fly on the 7th.
double day(int d) { return store::encodeDate(2026, 3, d); }

// Member m's bird b. Member 1's bird 2 is bird 52: ring 100052, velocity 1000 + 11788 / 10 =
// 2178.8, clocked at 10:52:02. As 7919 shares no factor with 20000, the 20,000 birds all have
// different velocities. Position follows the ring order rather than the velocity, and the club
// counts start at 1, so that a selection has new counts to write into every row.
Row raceRow(int m, int b)
{
    const int bird = m * kBirdsPerMember + b;
    // Odd members start at 20:00 and even ones at 21:00, which is why the checks below expect two
    // clock details.
    const double start = day(6) + store::encodeTime(m % 2 ? 20 : 21, 0, 0);   // two sets of clocks
    return {{"MemNo", memNo(m)},
            {"Letters", "ZA"},
            {"Year", "2026"},
            {"RingNo", std::to_string(100000 + bird)},
            {"Velocity", 1000.0 + (bird * 7919 % 20000) / 10.0},
            {"ClubName", "Falcons"},
            {"MemberName", "Fancier " + memNo(m)},
            {"Distance", 300.0 + m},
            {"ClockVar", std::int64_t{m % 5}},
            {"BirdColour", "BB"},
            {"BirdSex", b % 2 ? "H" : "C"},
            {"Position", std::int64_t{bird + 1}},
            {"ClubMembers", std::int64_t{1}},
            {"ClubPigeons", std::int64_t{1}},
            {"BirdsShipped", std::int64_t{kBirdsPerMember}},
            {"ReleaseDateTime", day(7) + store::encodeTime(8, 0, 0)},
            {"ReleaseTime", store::encodeTime(8, 0, 0)},
            {"ReleaseDate", day(7)},
            {"StartClockDateTime", start},
            {"NightTimeN", "00:00:00"},
            {"BirdClockTime", store::encodeTime(10, bird % 60, b % 60)},
            {"BirdClockDateTime", day(7) + store::encodeTime(10, bird % 60, b % 60)},
            {"BirdClockDate", day(7)},
            {"EndClockDateTime", day(7) + store::encodeTime(19, 0, 0)},
            {"ClubNom", b % 3 ? "" : "Derby#1NPT10#1"},
            {"SecFrac", "00"}};
}

// The club of `members` members with their race, made once a size.
const bench::Tables& dataset(int members = kMembers)
{
    // Both sides are filled from these same rows. The map leaves its entries in place when another
    // size is added, so references handed out earlier stay valid.
    static std::map<int, bench::Tables> made;
    auto found = made.find(members);
    if (found == made.end()) {
        bench::Tables t;
        t["FixList"].push_back({{"OrgName", "Kestrels"}, {"Measure", "Km"}});
        t["RaceMap1"].push_back({{"RaceName", kRace}, {"RaceType", kType}, {"RacePoint", kStation},
                                 {"Members", std::int64_t{members}},
                                 {"Pigeons", std::int64_t{members} * kBirdsPerMember}});
        // Three nominations for the race.
        for (const char* nomination : {"Derby", "Hens", "Young"})
            t["Nominations"].push_back({{"RaceName", kRace}, {"NomName", nomination},
                                        {"NomsType", "Normal Nomination"}, {"NomsLevel", "Club"}});
        for (int m = 0; m < members; ++m) {
            t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", "Fancier " + memNo(m)},
                                         {"OrgName", "Falcons"}, {"Group", "A"}});
            t["DistanceRecord"].push_back({{"MemNo", memNo(m)}, {"RaceName", kStation}, {"Distance", 300.0 + m},
                                           {"MemberName", "Fancier " + memNo(m)}, {"OrgName", "Falcons"}});
            for (int b = 0; b < kBirdsPerMember; ++b) {
                t[kRace].push_back(raceRow(m, b));
                // Every bird in the race is registered too, with the same ring, so a member can be
                // offered all 50. The 50 in the ring number has to equal kBirdsPerMember, or the
                // two tables' rings drift apart.
                t["BirdRegister"].push_back({{"MemNo", memNo(m)}, {"RingNo", std::to_string(100000 + m * 50 + b)},
                                             {"Letters", "ZA"}, {"Year", "2026"}, {"Colour", "BB"}, {"Sex", "C"},
                                             {"MemberName", "Fancier " + memNo(m)}});
            }
        }
        // Member numbers after the last real one, M0400 to M0409 for the full club, keep these
        // rows' keys clear of the others. They are not in the Pigeons figure above.
        for (int i = 0; i < kBlankRows; ++i) {
            Row blank = raceRow(members + i, 0);
            // Found by place, so Year has to stay third in raceRow().
            blank[2].second = std::string();   // no year
            t[kRace].push_back(blank);
        }
        found = made.emplace(members, std::move(t)).first;
    }
    return found->second;
}

// The organisation's folder through the store, and the race file as it was first written.
struct StoreData {
    std::string folder;
    std::string original;   // a copy of the race file before any selection
};

// Makes the folder once per size: first the race file, then the rows of every table, the race's
// among them. The copy is taken before anything has selected the race, so it still has the blank
// rows and the club counts of 1 that each pass needs to start from.
const StoreData& storeData(int members = kMembers)
{
    static std::map<int, StoreData> made;
    auto found = made.find(members);
    if (found == made.end()) {
        const std::string size = "-" + std::to_string(members);
        const std::string folder = bench::clubFolder("entry-store" + size);
        bench::createRaceFile(folder, kRace);
        bench::fillTables(folder, dataset(members));
        const std::string original =
            (bench::subFolder("entry-store-original" + size) / (kRace + ".db")).string();
        store::copyTableFile(store::Table(folder, kRace).filePath(), original);
        found = made.emplace(members, StoreData{folder, original}).first;
    }
    return found->second;
}

// The raw side's folder, one SQLite file per table, and a copy of its race file as first written.
struct RawData {
    std::string folder;
    std::string original;
};

// Takes each table's layout from the store's own file, so both sides have the same fields; this
// makes the store's data first if need be. Tables with no rows in dataset() are still created, but
// stay empty.
const RawData& rawData()
{
    static const RawData data = [] {
        const fs::path f = bench::subFolder("entry-raw");
        std::vector<std::string> used = bench::RawRaceEntry::tablesUsed(kRace);
        // The recalculation uses tables beyond those of the entry, so its own are added to the
        // list.
        for (const std::string& pools : bench::RawRecalculation::poolTables())
            used.push_back(pools);
        for (const std::string& name : used) {
            store::Table layout(storeData().folder, name);
            layout.open();
            const std::string path = (f / (name + ".sqlite")).string();
            bench::RawRaceEntry::create(path, layout.definition());
            const auto rows = dataset().find(name);
            if (rows != dataset().end())
                bench::RawFile(path).insert(rows->second);
        }
        const std::string original = (bench::subFolder("entry-raw-original") / "race.sqlite").string();
        // Copied before any pass has touched the race; the RawFile that wrote the rows was a
        // temporary and is gone by now.
        fs::copy_file(f / (kRace + ".sqlite"), original);
        return RawData{f.string(), original};
    }();
    return data;
}

// The tables the window holds open while it is shown.
struct WindowTables {
    // Held by pointer, so that a Table stays where it is while the vector grows.
    std::vector<std::unique_ptr<store::Table>> tables;
    explicit WindowTables(const std::string& folder)
    {
        // The race file is not among these, so a pass can replace it while the window's tables
        // stay open.
        for (const char* name : {"RaceMap1", "MembersList1", "Nominations", "BirdBasket", "BirdRegister", "BirdList",
                                 "RaceTemp2", "Options", "DistanceRecord", "NomLevel", "NomType", "NominationTemp",
                                 "ClockDetailRace", "FixList"}) {
            tables.push_back(std::make_unique<store::Table>(folder, name));
            tables.back()->open();
        }
    }
    // Looks up a held table by name; a name that is not in the list above ends the program.
    store::Table& table(const std::string& name)
    {
        for (auto& t : tables)
            if (t->tableName() == name)
                return *t;
        std::abort();
    }
};

// Reports a wrong result as a benchmark error, so that a pass which did less work cannot pass for
// a faster one.
void expect(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
}

// Puts back the race as first written and empties the clock details, because a selection changes
// both. Without this the second pass would find no blank rows to delete, and its checks would
// fail.
void restoreStoreRace(int members = kMembers)
{
    const std::string& folder = storeData(members).folder;
    store::copyTableFile(storeData(members).original, store::Table(folder, kRace).filePath());
    store::Table(folder, "ClockDetailRace").emptyTable();
}

// The raw counterpart of restoreStoreRace(). The old database must go first, as copy_file without
// options fails when its target exists.
void restoreRawRace()
{
    const std::string work = rawData().folder + "/" + kRace + ".sqlite";
    bench::removeDatabase(work);
    fs::copy_file(rawData().original, work);
    bench::RawFile(rawData().folder + "/ClockDetailRace.sqlite").exec("DELETE FROM data");
}

// The window's tables are opened once, outside the loop, so opening them is not timed; restoring
// the race is not timed either.
void selectStore(benchmark::State& state)
{
    WindowTables window(storeData().folder);
    for (auto _ : state) {
        state.PauseTiming();
        restoreStoreRace();
        state.ResumeTiming();
        const racecalc::RaceOpening opening =
            racecalc::selectRace(storeData().folder, race::Level::Club, {kRace, kType});
        // The result shows that the whole job was done: 10 blank rows deleted, 2 clock details
        // added and the counts written into the 20,000 rows that are left.
        expect(state,
               opening.upkeep.blankRowsDeleted == kBlankRows && opening.upkeep.clockDetailsAdded == 2
                   && opening.upkeep.countsWritten == kMembers * kBirdsPerMember,
               "the race was not tidied as it should be");
    }
}

// Held to the same three figures as selectStore(), so both sides are timed on the same work.
void selectRaw(benchmark::State& state)
{
    bench::RawRaceEntry raw(rawData().folder);
    for (auto _ : state) {
        state.PauseTiming();
        restoreRawRace();
        state.ResumeTiming();
        const bench::RawSelection s = raw.select(kRace, kType);
        expect(state,
               s.blankRowsDeleted == kBlankRows && s.clockDetailsAdded == 2
                   && s.countsWritten == kMembers * kBirdsPerMember,
               "the race was not tidied as it should be");
    }
}

// The race is selected once, before the timing, since a member is entered into a race already
// picked; that selection also adds the two clock details checked below. The passes restore
// nothing, so each one has to find the same member, the same 50 birds and the same 50 offers
// again.
void memberStore(benchmark::State& state)
{
    const std::string& folder = storeData().folder;
    restoreStoreRace();
    racecalc::selectRace(folder, race::Level::Club, {kRace, kType});
    WindowTables window(folder);
    store::Table results(folder, kRace);   // the result grid's and the member order's objects
    results.open();
    store::Table members(folder, kRace);
    // Set before the table is opened, so that it opens in the member order.
    members.setIndexName(catalogue::raceIndexNames(kRace).member);
    members.open();
    for (auto _ : state) {
        // One pass is everything that follows the choice of a member: the member's row, the
        // distance to the station, the member's list, the birds on offer and the race's clock
        // details.
        const bool found = racecalc::findMember(window.table("MembersList1"), kMember).has_value();
        const racecalc::DistanceFound distance = racecalc::lookUpDistance(
            folder, kMember, kStation, racecalc::DistanceLookup::MemberEntry, {});
        const racecalc::MemberBirds birds = racecalc::fillMemberBirds(folder, kRace, race::Level::Club, kMember);
        const std::int64_t offered = racecalc::offerBirds(folder, kRace, kMember, false);
        const racecalc::RaceClockDetails details = racecalc::raceClockDetails(folder, kRace);
        expect(state,
               found && distance.distance && birds.rows == kBirdsPerMember && offered == kBirdsPerMember
                   && details.count == 2,
               "the member was not loaded");
    }
}

// Selects the race before the loop as memberStore() does; loadMember() then does the whole of a
// pass in one call and returns a single count to check.
void memberRaw(benchmark::State& state)
{
    restoreRawRace();
    bench::RawRaceEntry raw(rawData().folder);
    raw.select(kRace, kType);
    raw.holdRace(kRace);
    for (auto _ : state)
        expect(state, raw.loadMember(kRace, kStation, kMember) == kBirdsPerMember, "the member was not loaded");
}

// The bird in the middle of the velocity order: half the race moves up a place when it goes.
std::vector<store::Value> middleBird()
{
    // A remainder of 10000 means a velocity of 2000.0. Just one bird has it, number 10000: member
    // M0200, ring 110000, with 9,999 of the club's birds faster. The key comes back as MemNo,
    // Letters, Year and RingNo.
    for (int bird = 0; bird < kMembers * kBirdsPerMember; ++bird)
        if (bird * 7919 % 20000 == 10000)
            return {memNo(bird / kBirdsPerMember), "ZA", "2026", std::to_string(100000 + bird)};
    // Reached only if the constants change so that no bird has that remainder.
    std::abort();
}

// Recalculates the race as first written, without selecting it, so the 10 blank rows are still
// there. Each of them must give one message and no written row: 20,000 rows and 10 messages for
// the full club, 5,000 and 10 for the quarter.
void recalcStore(benchmark::State& state, int members)
{
    const std::string& folder = storeData(members).folder;
    WindowTables window(folder);
    racecalc::EntrySettings settings;
    // The same measure as in the FixList row, and as recalcRaw() passes.
    settings.measure = "Km";
    for (auto _ : state) {
        state.PauseTiming();
        // The recalculation writes into the race's rows, so each pass needs the first version
        // back.
        restoreStoreRace(members);
        state.ResumeTiming();
        const racecalc::RaceRecalculated out = racecalc::recalculateRace(folder, kRace, kStation, settings);
        expect(state,
               out.rowsWritten == members * kBirdsPerMember
                   && out.messages.size() == static_cast<std::size_t>(kBlankRows),
               "the race was not recalculated");
    }
}

// Both objects are made once, outside the timing. `raw` comes first because `recalc` is built on
// it, and so it is also destroyed last.
void recalcRaw(benchmark::State& state)
{
    bench::RawRaceEntry raw(rawData().folder);
    const bench::RawRecalculation recalc(raw);
    for (auto _ : state) {
        state.PauseTiming();
        restoreRawRace();
        state.ResumeTiming();
        expect(state, recalc.recalculateRace(kRace, kStation, 0, "Km") == kMembers * kBirdsPerMember,
               "the race was not recalculated");
    }
}

// The race as it stands after entry: positions in velocity order.
const std::string& numberedStoreRace()
{
    // Made once: the original race is put back, numbered and copied to a file of its own, which
    // the passes only read. Nothing selects the race here, so its blank rows are still in it.
    static const std::string copy = [] {
        restoreStoreRace();
        race::renumberPositions(storeData().folder, kRace, race::Numbering::Position);
        const std::string path = (bench::subFolder("entry-store-numbered") / (kRace + ".db")).string();
        store::copyTableFile(store::Table(storeData().folder, kRace).filePath(), path);
        return path;
    }();
    return copy;
}

const std::string& numberedRawRace()
{
    // As numberedStoreRace() does it. The `false` leaves the club positions out, matching
    // Numbering::Position on the store's side, and "data" is the table's name inside the file.
    static const std::string copy = [] {
        restoreRawRace();
        const std::string work = rawData().folder + "/" + kRace + ".sqlite";
        bench::RawPositions(work, "data").renumber(false);
        const std::string path = (bench::subFolder("entry-raw-numbered") / "race.sqlite").string();
        fs::copy_file(work, path);
        return path;
    }();
    return copy;
}

// Each pass starts from the numbered copy, so the bird is there to delete again and the positions
// after it have to close up. The copy is made before the window's tables are opened.
void deleteStore(benchmark::State& state)
{
    const std::string& folder = storeData().folder;
    const std::string& numbered = numberedStoreRace();
    const std::vector<store::Value> key = middleBird();
    // ZA and 2026 are the same for every bird in raceRow(), so only the member and the ring are
    // taken from the key.
    const racecalc::RaceRowKey bird{std::get<std::string>(key[0]), "ZA", "2026", std::get<std::string>(key[3])};
    WindowTables window(folder);
    for (auto _ : state) {
        state.PauseTiming();
        store::copyTableFile(numbered, store::Table(folder, kRace).filePath());
        state.ResumeTiming();
        expect(state, racecalc::deleteBird(folder, kRace, race::Level::Club, bird, false), "no bird was deleted");
    }
}

// Deletes the same bird as deleteStore(), from a race numbered the same way.
void deleteRaw(benchmark::State& state)
{
    const std::string& numbered = numberedRawRace();
    const std::string work = rawData().folder + "/" + kRace + ".sqlite";
    bench::RawRaceEntry raw(rawData().folder);
    const bench::RawRecalculation recalc(raw);
    const std::vector<store::Value> key = middleBird();
    for (auto _ : state) {
        state.PauseTiming();
        // As in restoreRawRace(), the old file has to be removed before the copy; the clock
        // details are left as they are.
        bench::removeDatabase(work);
        fs::copy_file(numbered, work);
        state.ResumeTiming();
        expect(state, recalc.deleteBird(kRace, key), "no bird was deleted");
    }
}

// The fastest of five repetitions, with one pass in each.
void selections(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

// Loading a member is short and needs no restoring between passes, so a repetition runs 50 passes
// and the time is given in microseconds.
void members(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 50, benchmark::kMicrosecond); }

// Four passes per repetition at a quarter of the members, so both sizes run as long.
void quarterSelections(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 4); }

}

// Each job is registered as a pair with the same settings, told apart by /store and /raw at the
// end of the name.
BENCHMARK(selectStore)->Name("select_race/store")->Apply(selections);
BENCHMARK(selectRaw)->Name("select_race/raw")->Apply(selections);
BENCHMARK(memberStore)->Name("load_member/store")->Apply(members);
BENCHMARK(memberRaw)->Name("load_member/raw")->Apply(members);
BENCHMARK_CAPTURE(recalcStore, whole, kMembers)->Name("recalc_race/store")->Apply(selections);
BENCHMARK(recalcRaw)->Name("recalc_race/raw")->Apply(selections);
BENCHMARK(deleteStore)->Name("delete_bird/store")->Apply(selections);
BENCHMARK(deleteRaw)->Name("delete_bird/raw")->Apply(selections);
// Run through the store only, to be set against recalc_race/store: four passes over 5,000 birds
// handle as many as one pass over 20,000.
BENCHMARK_CAPTURE(recalcStore, quarter, kMembers / 4)->Name("recalc_race_quarter/store")->Apply(quarterSelections);

BENCHMARK_MAIN();
