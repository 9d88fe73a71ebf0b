// The bird register's table jobs against plain SQLite doing the same reads and
// writes, on a register of 20,000 birds (1,800 members of 10 birds and one of
// 2,000) and 30 settled race files of 5,000 rows that all hold one bird: adding
// 1,000 birds (both checks and the append, a post each), moving the 2,000 birds of
// one member to another number, one bird change reaching the 30 races, the best
// birds and the league, the register view's row read, and the transfer of 2,000
// birds into an empty pigeon table. run_registers_bench.sh prints the ratios.
#include "data_folder.h"
#include "dataset_names.h"
#include "fastest_runs.h"
#include "raw_birds.h"

#include "registers/bird_register.h"
#include "registers/pigeon_transfer.h"
#include "store/table.h"
#include "ui/data_source.h"

#include <benchmark/benchmark.h>


namespace {

using bench::expectCount;
using bench::memNo;
using bench::memberName;
using bench::raceName;
using bench::Row;
using bench::Rows;
using bench::Tables;

// With kBirdsPerMember and kTransferBirds this fixes the register's size, 1,800 * 10 + 2,000 =
// 20,000 rows, which kRegisterRows works out again for the read jobs. Changing one of the three
// changes what those jobs expect.
constexpr int kMembers = 1800;
constexpr int kBirdsPerMember = 10;
constexpr int kTransferBirds = 2000;
constexpr int kRaces = 30;
constexpr int kRaceRows = 5000;
constexpr int kAdded = 1000;
const std::string kBigMember = "PIDE";        // the member with 2,000 birds
const std::string kBigMemberMoved = "PIDX";
// Must be one of the numbers memNo() makes for the dataset, here member 7 of 1,800, because adding
// a bird looks its member up first.
const std::string kAddingMember = "M7";
// Has to match a dataset bird field by field: the first bird of member 5 gets ring 10000 and sex C
// from dataset(). The race, best bird and league rows built for ring 10000 are the ones this
// change reaches.
const registers::BirdDetail kChanged{"M5", "ZA", "2026", "10000", "C", "BB"};
// No dataset table holds ring 90000 with letters SA, so the new key meets no clash, and M6 is a
// member the change can look up.
const registers::BirdDetail kChangedTo{"M6", "SA", "2026", "90000", "H", "BBP"};

// Gives 500000 to 500999 for the thousand birds. The equal length makes text order agree with
// number order, which the clean-up by lowest ring relies on.
std::string addedRing(int i) { return std::to_string(500000 + i); }

// Letters, year and colour are fixed, so a bird's key differs from another's by member number and
// ring alone.
Row birdRow(const std::string& member, const std::string& name, const std::string& ring, const char* sex)
{
    return {{"MemNo", member}, {"RingNo", ring}, {"Letters", "ZA"}, {"Year", "2026"},
            {"Colour", "BB"},  {"Sex", sex},     {"MemberName", name}};
}

Row ringRow(const std::string& ring, std::initializer_list<std::pair<std::string, store::Value>> more)
{
    Row row{{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring}};
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

const Tables& dataset()
{
    // Built once, on the first call, and shared by the store's files and the plain SQLite ones, so
    // both sides start from the same rows.
    static const Tables tables = [] {
        Tables t;
        for (int m = 0; m < kMembers; ++m) {
            t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)}});
            // Rings start again at 10000 for every member, so the same ring occurs 1,800 times in
            // the register and a look-up by key needs the member number too.
            for (int b = 0; b < kBirdsPerMember; ++b)
                t["BirdRegister"].push_back(birdRow(memNo(m), memberName(m), std::to_string(10000 + b),
                                                    b % 2 ? "H" : "C"));
        }
        t["MembersList1"].push_back({{"MemNo", kBigMember}, {"MemberName", "Pide Fancier"}});
        // The number the birds move to is a member too: a code-only change needs one.
        t["MembersList1"].push_back({{"MemNo", kBigMemberMoved}, {"MemberName", "Pide Fancier"}});
        // Rings 200000 to 201999 keep clear of the small members' 10000 to 10009 and of the added
        // birds' 500000 and up.
        for (int b = 0; b < kTransferBirds; ++b)
            t["BirdRegister"].push_back(birdRow(kBigMember, "Pide Fancier", std::to_string(200000 + b), "C"));
        for (int r = 0; r < kRaces; ++r) {
            t["RaceMap1"].push_back({{"RaceName", raceName(r)}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
            Rows& race = t[raceName(r)];
            // The bird that changeStore and changeRaw alter takes the first row of every race. The
            // loop below therefore starts at 1, which keeps the race at 5,000 rows.
            race.push_back({{"MemNo", kChanged.memNo}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "10000"},
                            {"Velocity", 1500.0}, {"BirdSex", "C"}, {"BirdColour", "BB"}});
            for (int i = 1; i < kRaceRows; ++i) {
                // Spreads the rows over the members: in race 0, row 1 belongs to member 7, row 257
                // to member 1799, and row 258 wraps round to member 6. Adding r shifts the pattern
                // from race to race. Rings stay unique within a race because they follow i.
                const int m = (i * 7 + r) % kMembers;
                race.push_back({{"MemNo", memNo(m)}, {"Letters", "ZA"}, {"Year", "2026"},
                                {"RingNo", std::to_string(100000 + i)}, {"MemberName", memberName(m)},
                                {"Velocity", 1200.0 + i % 300}});
            }
        }
        // The league and the best birds: a few thousand rings, the changed bird's among them.
        for (int b = 0; b < 1000; ++b) {
            // Ring 10000 appears once among the thousand, so the changed bird has one row in
            // BestBird4, three in each of the three tables with race rows and one in each of the
            // four sums.
            const std::string ring = b == 0 ? "10000" : std::to_string(300000 + b);
            t["BestBird4"].push_back({{"SchemeName", "Best Bird"}, {"MemberName", memberName(b % kMembers)},
                                      {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring}, {"Points", std::int64_t{b}}});
            for (const char* table : {"RedevShort", "RedevMiddle", "RedevLong"})
                for (int r = 0; r < 3; ++r)
                    t[table].push_back(ringRow(ring, {{"RaceName", raceName(r)}, {"BirdSex", "C"}}));
            for (const char* table : {"RedevShortSum", "RedevMiddleSum", "RedevLongSum", "RedevAllSum"})
                t[table].push_back(ringRow(ring, {{"BirdSex", "C"}}));
        }
        return t;
    }();
    return tables;
}

store::TableDef pigeonsDef()
{
    // The index runs over the same four fields that RawBirds::transfer looks up before it inserts
    // a pigeon.
    store::TableDef def{"Pigeons", {}, {{"", "CountryCode;YearX;ClubCode;Number", true, true, false, "", false}}};
    for (const char* field : {"CountryCode", "YearX", "ClubCode", "Number", "Sex", "Colour", "Device"})
        def.fields.push_back({field, store::FieldType::String, 20});
    def.fields.push_back({"FancierNumber", store::FieldType::Integer, 0});
    return def;
}

const std::string& storeFolder()
{
    // Race files are created first because fillTables is then handed the whole dataset, race
    // tables included.
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("birds-store");
        for (const auto& [name, rows] : dataset())
            if (bench::isRaceTable(name))
                bench::createRaceFile(f, name);
        bench::fillTables(f, dataset());
        return f;
    }();
    return folder;
}

const std::string& storePide()
{
    static const std::string folder = [] {
        const std::string f = bench::subFolder("birds-pide").string();
        store::Table(f, registers::pigeonsTable).createTable(pigeonsDef());
        return f;
    }();
    return folder;
}

const bench::RawBirds& raw()
{
    static const bench::RawBirds birds = [] {
        const std::filesystem::path f = bench::subFolder("birds-raw");
        bench::RawBirds b(f.string(), (f / "Pigeons.sqlite").string());
        // Needs the store's folder on disk, so the first call of raw() also builds that folder if
        // no store job has done so.
        b.registers().copyTables(storeFolder(), dataset());
        // The path given to the constructor above has to name this same file: transfer opens that
        // path, while the table is created, and later emptied, through registers().path().
        bench::RawFile(b.registers().path("Pigeons")).create(pigeonsDef());
        b.holdWindowTables();
        return b;
    }();
    return birds;
}

// The window's tables: the register in primary order and the member register.
struct WindowTables {
    // Calling storeFolder() here builds the dataset's files on first use. A job that makes its
    // WindowTables before its loop keeps that work out of the measured time.
    store::Table birds{storeFolder(), "BirdRegister"};
    store::Table members{storeFolder(), "MembersList1"};
    WindowTables()
    {
        birds.open();
        members.open();
    }
};

// Takes the added birds out again by walking the register in member and ring order from the first
// added ring, all in one transaction.
void removeAdded(store::Table& birds)
{
    store::Transaction unit(birds);
    birds.setIndexName("");
    // The loop has no step of its own: it relies on deleteRow leaving the cursor on the following
    // row. The member's dataset birds, 10000 to 10009, sort before "500000" and stay.
    for (birds.findNearest({kAddingMember, addedRing(0)});
         !birds.eof() && birds.asString("MemNo") == kAddingMember && birds.asString("RingNo") >= addedRing(0);)
        birds.deleteRow();
    unit.commit();
}

void addStore(benchmark::State& state)
{
    WindowTables tables;
    registers::BirdRegister book(tables.birds, tables.members);
    for (auto _ : state) {
        int added = 0;
        for (int i = 0; i < kAdded; ++i)
            added += book.add({kAddingMember, "ZA", "2026", addedRing(i), "C", "BB"}, nullptr).ok();
        expectCount(state, added, kAdded, "not every bird added");
        // Clearing up is not timed, but it is needed: without it the next round would find the
        // same thousand rings already in the register.
        state.PauseTiming();
        removeAdded(tables.birds);
        state.ResumeTiming();
    }
}

void addRaw(benchmark::State& state)
{
    std::vector<bench::RawBird> birds;
    for (int i = 0; i < kAdded; ++i)
        birds.push_back({kAddingMember, "ZA", "2026", addedRing(i), "C", "BB"});
    // Builds the SQLite files before the loop, so the first round is not charged for them.
    raw();
    for (auto _ : state) {
        expectCount(state, raw().addBirds(birds), kAdded, "not every bird added");
        state.PauseTiming();
        raw().removeBirdsFrom(kAddingMember, addedRing(0));
        state.ResumeTiming();
    }
}

void codeOnlyStore(benchmark::State& state)
{
    WindowTables tables;
    registers::BirdRegister book(tables.birds, tables.members);
    // Tells which number holds the 2,000 birds. Rounds go back and forth between the two, so each
    // has a full set to move and no untimed reset is needed.
    bool there = false;
    for (auto _ : state) {
        int moved = 0;
        if (there)
            book.changeMemberCode(kBigMemberMoved, kBigMember, &moved);
        else
            book.changeMemberCode(kBigMember, kBigMemberMoved, &moved);
        there = !there;
        expectCount(state, moved, kTransferBirds, "not every bird moved");
    }
    // After an odd number of rounds the birds stand under kBigMemberMoved. They go back so that
    // the transfer jobs, and a repeat of this one, find them under kBigMember.
    if (there)
        book.changeMemberCode(kBigMemberMoved, kBigMember);
}

void codeOnlyRaw(benchmark::State& state)
{
    bool there = false;
    for (auto _ : state) {
        const int moved = there ? raw().changeMemberCode(kBigMemberMoved, kBigMember)
                                : raw().changeMemberCode(kBigMember, kBigMemberMoved);
        there = !there;
        expectCount(state, moved, kTransferBirds, "not every bird moved");
    }
    if (there)
        raw().changeMemberCode(kBigMemberMoved, kBigMember);
}

// The register row, 30 race rows, one best bird and 3 + 3 + 3 + 4 league rows.
constexpr int kChangedRows = 1 + kRaces + 1 + 9 + 4;

void changeStore(benchmark::State& state)
{
    WindowTables tables;
    registers::BirdRegister book(tables.birds, tables.members);
    tables.birds.setIndexName("");
    // The key's order is member, ring, letters, year, which differs from the order of the fields
    // in BirdDetail.
    tables.birds.findKey({kChanged.memNo, kChanged.ringNo, kChanged.letters, kChanged.year});
    registers::SelectedBird selected{tables.birds.bookmark(), book.current()};
    bool there = false;
    for (auto _ : state) {
        registers::SelectedBird changed;
        const bool ok = book.change(selected, there ? kChanged : kChangedTo, &changed).ok();
        // The next change has to start from the bird as it now stands, so the selection handed
        // back replaces the one just used.
        selected = changed;
        there = !there;
        expectCount(state, ok, true, "the change was refused");
    }
    if (there)
        book.change(selected, kChanged, nullptr);
}

void changeRaw(benchmark::State& state)
{
    const bench::RawBird from{kChanged.memNo, kChanged.letters, kChanged.year, kChanged.ringNo, kChanged.sex,
                              kChanged.colour};
    const bench::RawBird to{kChangedTo.memNo,  kChangedTo.letters, kChangedTo.year, kChangedTo.ringNo, kChangedTo.sex,
                            kChangedTo.colour};
    bool there = false;
    for (auto _ : state) {
        // Old and new bird swap places from round to round, so every round has a bird to find and
        // a free key to move it to.
        const int changed = there ? raw().changeBird(to, from) : raw().changeBird(from, to);
        there = !there;
        // The sum is 1 + 30 + 1 + 9 + 4 = 45. A change that changeBird stops early returns 0 or 1
        // and so fails this check.
        expectCount(state, changed, kChangedRows, "not every row of the bird changed");
    }
    if (there)
        raw().changeBird(to, from);
}

// The same six columns, in the same order, as the SELECT in RawBirds::readRegister. Change both
// together or the two sides read different work.
const std::vector<std::string> kGridFields{"MemNo", "Letters", "Year", "RingNo", "Sex", "Colour"};
// Holds as long as the adding jobs remove their birds again, since the jobs share one set of
// files.
constexpr int kRegisterRows = kMembers * kBirdsPerMember + kTransferBirds;

void readRowsStore(benchmark::State& state)
{
    WindowTables tables;
    tables.birds.first();
    ui::DataSource source(tables.birds);
    for (auto _ : state)
        expectCount(state, static_cast<int>(source.readRows(kGridFields).size()), kRegisterRows, "rows missing");
}

void readRowsRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state)
        expectCount(state, static_cast<int>(raw().readRegister().size()), kRegisterRows, "rows missing");
}

void transferStore(benchmark::State& state)
{
    WindowTables tables;
    for (auto _ : state) {
        tables.birds.setIndexName("");
        // The transfer is given no member number: where the cursor stands is what selects the
        // member. It is placed anew in every round because the transfer works on this same table.
        tables.birds.findKey({kBigMember});
        const auto outcome = registers::transferToPide(tables.birds, storePide(), "77");
        expectCount(state, outcome.passed, kTransferBirds, "not every bird passed");
        state.PauseTiming();
        // Emptied outside the timing so that the next round again passes 2,000 birds instead of
        // finding them already there.
        store::Table(storePide(), registers::pigeonsTable).emptyTable();
        state.ResumeTiming();
    }
}

void transferRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state) {
        expectCount(state, raw().transfer(kBigMember, "77"), kTransferBirds, "not every bird passed");
        state.PauseTiming();
        bench::RawFile(raw().registers().path("Pigeons")).exec("DELETE FROM data");
        state.ResumeTiming();
    }
}

// Both sides of a job get the same run settings, which their ratio depends on.
void runs(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 4); }

}

// Jobs come in pairs named job/store and job/raw. They share the files of the process, so a new
// job must leave the rows as it found them.
BENCHMARK(addStore)->Name("bird_add/store")->Apply(runs);
BENCHMARK(addRaw)->Name("bird_add/raw")->Apply(runs);
BENCHMARK(codeOnlyStore)->Name("bird_code_only/store")->Apply(runs);
BENCHMARK(codeOnlyRaw)->Name("bird_code_only/raw")->Apply(runs);
BENCHMARK(changeStore)->Name("bird_change/store")->Apply(runs);
BENCHMARK(changeRaw)->Name("bird_change/raw")->Apply(runs);
BENCHMARK(readRowsStore)->Name("bird_rows/store")->Apply(runs);
BENCHMARK(readRowsRaw)->Name("bird_rows/raw")->Apply(runs);
BENCHMARK(transferStore)->Name("bird_transfer/store")->Apply(runs);
BENCHMARK(transferRaw)->Name("bird_transfer/raw")->Apply(runs);

BENCHMARK_MAIN();
