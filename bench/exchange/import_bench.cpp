// Taking another organisation's register files in, through the import engine as
// the import window runs it (the file opened, then imported) and against plain
// SQLite doing the same reads and writes, into a division of 2,000 members, 60
// race stations (120,000 distance rows), 12 clubs and 20,000 birds:
// - a 2,000-member file, half of it on the register (overwritten) and half new
//   (added, their clubs joining `Clubs`, then a distance row each per station);
// - a 20,000-bird register file, half of it on the register;
// - a 2,000-member "NAAMLYS.DBF" of the earlier edition, half of it new (read
//   with shapelib on both sides).
// Each job also at a quarter of its size, for its growth. Each pass starts from
// a copy of the same tables, made untimed. run_exchange_bench.sh prints the
// ratios and the growth.
#include "both_sides.h"
#include "club_tables.h"
#include "data_folder.h"
#include "dbf_file.h"
#include "dbf_number.h"
#include "fastest_runs.h"
#include "raw_file.h"
#include "raw_import.h"
#include "registers/dataset_names.h"

#include "exchange/import_source.h"
#include "exchange/register_files.h"
#include "store/bound_table.h"
#include "store/foreign_table.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using bench::memberName;
using bench::memNo;

constexpr int kMembers = 2000;
constexpr int kStations = 60;
constexpr int kBirdsPerMember = 10;
constexpr int kClubs = 12;

const char* const kMemberFile = "MembersList1.db";
const char* const kBirdFile = "BirdRegister.db";
const char* const kEarlierFile = "NAAMLYS.DBF";
const char* const kEarlierFileOnDisk = "NAAMLYS.dbf";   // shapelib writes its own ending
// The tables an import writes: put back from the pristine copy before each pass.
const char* const kWritten[] = {"MembersList1", "DistanceRecord", "Clubs", "BirdRegister"};

std::string club(int m) { return "Club " + std::to_string(m % kClubs); }
std::string station(int s) { return "Station " + std::to_string(s); }
// The file's members: the second half of the register's and as many new ones,
// whose clubs are not in `Clubs` yet.
int firstFileMember(int members) { return members / 2; }
std::string fileClub(int m, int members) { return m < members ? club(m) : "New Club " + std::to_string(m % 8); }

std::int64_t whole(int n) { return n; }

// The division's registers at a size, as rows.
bench::Tables division(int members)
{
    bench::Tables t;
    for (int s = 0; s < kStations; ++s)
        t["DistPoint"].push_back({{"RaceName", station(s)}, {"Lat1", whole(29 + s % 5)}, {"Lat2", whole(s % 60)},
                                  {"Lat3", 12.5}, {"Long1", whole(20 + s % 8)}, {"Long2", whole(s * 11 % 60)},
                                  {"Long3", 3.25}});
    for (int c = 0; c < kClubs; ++c)
        t["Clubs"].push_back({{"OrgName", club(c)}});
    for (int m = 0; m < members; ++m) {
        t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)}, {"OrgName", club(m)},
                                     {"MemberLastName", "Surname"}, {"Address1", "1 Loft Street"},
                                     {"Latitude1", whole(25)}, {"Latitude2", whole(m % 60)}, {"Latitude3", 42.7},
                                     {"Longitude1", whole(28)}, {"Longitude2", whole(m * 7 % 60)},
                                     {"Longitude3", 1.5}});
        for (int s = 0; s < kStations; ++s)
            t["DistanceRecord"].push_back({{"MemNo", memNo(m)}, {"RaceName", station(s)},
                                           {"Distance", 300.0 + s + m / 1000.0}, {"MemberName", memberName(m)},
                                           {"OrgName", club(m)}});
        for (int b = 0; b < kBirdsPerMember; ++b)
            t["BirdRegister"].push_back({{"MemNo", memNo(m)}, {"RingNo", std::to_string(10000 + b)},
                                         {"Letters", "ZA"}, {"Year", "2026"}, {"MemberName", memberName(m)}});
    }
    return t;
}

// The other organisation's member file: every field the import writes, changed.
bench::Rows memberFile(int members)
{
    bench::Rows rows;
    for (int m = firstFileMember(members); m < firstFileMember(members) + members; ++m)
        rows.push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)}, {"MemberFirstName", "Jan"},
                        {"MemberLastName", "Surname"}, {"Group", "A"}, {"Address1", "2 Other Street"},
                        {"Address2", "Suburb"}, {"Address3", "Town"}, {"Address4", "Province"},
                        {"PostalZipCode", "1234"}, {"Latitude1", whole(26)}, {"Latitude2", whole(m % 60)},
                        {"Latitude3", 12.25}, {"Longitude1", whole(27)}, {"Longitude2", whole(m * 3 % 60)},
                        {"Longitude3", 8.5}, {"HomeTelephone", "011 555 0101"}, {"WorkTelephone", "011 555 0102"},
                        {"CellTelephone", "082 555 0103"}, {"OrgName", fileClub(m, members)}});
    return rows;
}

// Ten birds a member, the first five of them on the register.
bench::Rows birdFile(int members)
{
    bench::Rows rows;
    for (int m = 0; m < members; ++m)
        for (int b = 0; b < kBirdsPerMember; ++b)
            rows.push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)},
                            {"RingNo", std::to_string(10000 + kBirdsPerMember / 2 + b)}, {"Letters", "ZA"},
                            {"Year", "2026"}, {"Colour", "Blue Bar"}, {"Sex", "C"}});
    return rows;
}

void writeEarlierMembers(const std::string& path, int members)
{
    DBFHandle h = bench::createDbf(path, {
        {"LidNo", FTString, 10, 0}, {"Naam", FTString, 30, 0}, {"Voorl", FTString, 14, 0},
        {"Van", FTString, 20, 0}, {"Groep", FTString, 4, 0}, {"Adres1", FTString, 30, 0},
        {"Adres2", FTString, 30, 0}, {"Adres3", FTString, 30, 0}, {"Adres4", FTString, 30, 0},
        {"Poskode", FTString, 6, 0}, {"Breed1", FTInteger, 4, 0}, {"Breed2", FTInteger, 4, 0},
        {"Breed3", FTDouble, 8, 2}, {"Long1", FTInteger, 4, 0}, {"Long2", FTInteger, 4, 0},
        {"Long3", FTDouble, 8, 2}, {"Huistel", FTString, 15, 0}, {"WerkTel", FTString, 15, 0},
        {"KlubNaam", FTString, 30, 0}
    });
    int row = 0;
    for (int m = firstFileMember(members); m < firstFileMember(members) + members; ++m, ++row) {
        const std::string texts[] = {memNo(m),       " " + memberName(m), "Jan",  "Surname", "A1",
                                     "3 Dorp Street", "Suburb",           "Town", "Province", "4321"};
        int col = 0;
        for (const auto& text : texts)
            DBFWriteStringAttribute(h, row, col++, text.c_str());
        for (const double n : {26.0, double(m % 60), 12.25, 27.0, double(m * 3 % 60), 8.5})
            testsupport::writeDbfNumber(h, row, col++, n);
        const std::string endTexts[] = {"011 555 0101", "011 555 0102", fileClub(m, members)};
        for (const auto& text : endTexts)
            DBFWriteStringAttribute(h, row, col++, text.c_str());
    }
    DBFClose(h);
}

std::string sizeName(const std::string& what, int members) { return what + "-" + std::to_string(members); }

// One size of the comparison: the division through the store and in raw files,
// each with a pristine copy of the tables an import writes, and the other
// organisation's files of both kinds.
struct Size : bench::BothSides {
    std::string storeOther, rawOther;
    store::TableDef members, birds;

    explicit Size(int n)
        : BothSides("import", n, race::Level::Division, division(n), {std::begin(kWritten), std::end(kWritten)})
    {
        keep();
        members = store::openedTable(storeFolder, "MembersList1")->definition();
        birds = store::openedTable(storeFolder, "BirdRegister")->definition();

        storeOther = bench::subFolder(sizeName("import-store-other", n)).string();
        const bench::Tables files{{"MembersList1", memberFile(n)}, {"BirdRegister", birdFile(n)}};
        for (const auto& [name, rows] : files)
            store::Table(storeOther, name).createTable(name == "BirdRegister" ? birds : members);
        bench::fillTables(storeOther, files);
        writeEarlierMembers((fs::path(storeOther) / kEarlierFile).string(), n);

        rawOther = bench::subFolder(sizeName("import-raw-other", n)).string();
        const bench::RawImport other(rawOther);
        for (const auto& [name, rows] : files) {
            bench::RawFile file(other.path(name));
            file.create(name == "BirdRegister" ? birds : members);
            file.insert(rows);
        }
        fs::copy_file(fs::path(storeOther) / kEarlierFileOnDisk, fs::path(rawOther) / kEarlierFileOnDisk);
    }
};

const Size& size(int members) { return bench::setupOfSize<Size>(members); }

// The import window's click on a register file: opened, then imported.
bool importThroughStore(const Size& s, const char* fileName)
{
    const exchange::ImportKind kind = exchange::importKind(exchange::bareName(fileName));
    store::Table source;
    store::ForeignCopy copy;
    if (exchange::openImportSource(source, copy, s.storeOther, fileName, kind) != exchange::SourceOpening::Opened)
        return false;
    const exchange::ImportPlace place{s.storeFolder, race::Level::Division, "Division"};
    const bool imported = exchange::importRegisterFile(kind, source, fileName, place).imported;
    store::closeAndUnbind(source);
    return imported;
}

std::int64_t rowCount(const std::string& folder, const char* table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

enum class Job { Members, Birds, EarlierMembers };

const char* fileOf(Job job) { return job == Job::Members ? kMemberFile : job == Job::Birds ? kBirdFile : kEarlierFile; }

// What the register holds after one import: every file member or bird on it, and
// after the member file a distance row for each member and station.
void checkAfter(benchmark::State& state, Job job, const std::string& folder, int n, bool store)
{
    const int written = job == Job::Birds ? n * kBirdsPerMember * 3 / 2 : n * 3 / 2;
    const auto count = [&](const char* table) {
        return store ? rowCount(folder, table) : bench::RawImport(folder).rowCount(table);
    };
    if (count(job == Job::Birds ? "BirdRegister" : "MembersList1") != written)
        state.SkipWithError("not every row of the file is on the register");
    if (job == Job::Members && count("DistanceRecord") != std::int64_t{written} * kStations)
        state.SkipWithError("a member lacks a distance row");
}

void importStore(benchmark::State& state, Job job, int members)
{
    const Size& s = size(members);
    bench::timedPasses(
        state, [&] { s.restoreStore(); },
        [&] {
            if (!importThroughStore(s, fileOf(job)))
                state.SkipWithError("the file was not imported");
        },
        [&] { checkAfter(state, job, s.storeFolder, members, true); });
}

void importRaw(benchmark::State& state, Job job, int members)
{
    const Size& s = size(members);
    const bench::RawImport raw(s.rawFolder);
    const std::string source = job == Job::EarlierMembers
        ? (fs::path(s.rawOther) / kEarlierFileOnDisk).string()
        : bench::RawImport(s.rawOther).path(job == Job::Members ? "MembersList1" : "BirdRegister");
    bench::timedPasses(
        state, [&] { s.restoreRaw(); },
        [&] {
            const int written = job == Job::Members ? raw.importMembers(source, s.members)
                : job == Job::Birds                 ? raw.importBirds(source, s.birds)
                                                    : raw.importEarlierMembers(source, s.members);
            if (written < 0)
                state.SkipWithError("the file was not imported");
        },
        [&] { checkAfter(state, job, s.rawFolder, members, false); });
}

// One pass per repetition; the fastest of five is reported.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(importStore, members, Job::Members, kMembers)->Name("member_file/store")->Apply(passes);
BENCHMARK_CAPTURE(importRaw, members, Job::Members, kMembers)->Name("member_file/raw")->Apply(passes);
BENCHMARK_CAPTURE(importStore, birds, Job::Birds, kMembers)->Name("bird_file/store")->Apply(passes);
BENCHMARK_CAPTURE(importRaw, birds, Job::Birds, kMembers)->Name("bird_file/raw")->Apply(passes);
BENCHMARK_CAPTURE(importStore, earlier, Job::EarlierMembers, kMembers)->Name("earlier_member_file/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(importRaw, earlier, Job::EarlierMembers, kMembers)->Name("earlier_member_file/raw")->Apply(passes);
// A quarter of the division and of each file: each import must cost about a quarter of the time.
BENCHMARK_CAPTURE(importStore, members_quarter, Job::Members, kMembers / 4)->Name("member_file_quarter/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(importStore, birds_quarter, Job::Birds, kMembers / 4)->Name("bird_file_quarter/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(importStore, earlier_quarter, Job::EarlierMembers, kMembers / 4)
    ->Name("earlier_member_file_quarter/store")->Apply(passes);
