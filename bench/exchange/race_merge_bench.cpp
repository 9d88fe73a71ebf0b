// Merging other organisations' race files into a race of ours, through the race
// import as the import window runs it (each file opened, merged, closed) and
// against plain SQLite doing the same reads and writes (RawRaceMerge):
// - 30 club race files of 500 birds each merged one after another into a
//   division's race, with the member, distance, bird and seconds-per-hour checks
//   on and nothing to ask: every member, distance and bird is on the registers;
//   each file writes its birds, its nominations by their key, then the race's
//   totals and date, and the positions are renumbered.
// - an earlier-edition race file of 5,000 bird rows of ten of those clubs and 20
//   clock rows merged into the same race, empty, with the same checks and two
//   nomination boxes filled (read with shapelib on both sides).
// The same at a quarter of each file, for its growth. Each pass starts from a
// copy of the same tables, made untimed. run_exchange_bench.sh prints the ratio
// and the growth.
#include "both_sides.h"
#include "club_tables.h"
#include "data_folder.h"
#include "dbf_file.h"
#include "dbf_number.h"
#include "division_race.h"
#include "fastest_runs.h"
#include "raw_file.h"
#include "raw_import.h"
#include "raw_race_merge.h"

#include "catalogue/race_file.h"
#include "exchange/earlier_race_merge.h"
#include "exchange/import_source.h"
#include "exchange/race_merge.h"
#include "registers/bird_registration.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/foreign_table.h"
#include "store/table.h"
#include "store/text_format.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 30;
constexpr int kBirds = 500;                // a club's file
constexpr int kBirdsPerMember = 5;
constexpr int kStations = 10;
constexpr std::int64_t kVarLimit = 10;
constexpr int kEarlierClubs = 10;           // the clubs of the earlier-edition file
constexpr int kClocks = 20;
const char* const kEarlierFile = "WEDLYS.DBF";
const char* const kEarlierFileOnDisk = "WEDLYS.dbf";   // shapelib writes its own ending
const std::vector<std::string> kBoxes{"Pool A", "Pool B"};
const std::string kRace = "Kimberley";
const std::string kStation = "Station 0";
const std::string kDivision = "North Division";
// The tables a merge writes or reads for its checks: put back before each pass.
const char* const kRestored[] = {"RaceMap1", "Nominations", "MembersList1", "DistanceRecord", "BirdRegister",
                                 "Clubs"};

std::string station(int s) { return "Station " + std::to_string(s); }
std::string fileTable(int file) { return "ClubRace" + std::to_string(file + 1); }
std::string memNo(int file, int member) { return std::to_string(10000 + file * 1000 + member); }
std::string memberName(const std::string& no) { return "Member " + no; }
double distance(int member) { return 300.0 + member % 50 + 0.125; }

const double kReleaseDate = *store::parseDate("05/02/2026");
const double kReleaseTime = *store::parseTime("07:00:00");

// A club's race file: its members' birds, every bird, member and distance as the
// division's registers hold them.
bench::Rows clubFile(int file, int birds)
{
    bench::Rows rows;
    for (int b = 0; b < birds; ++b) {
        const int member = b / kBirdsPerMember;
        const std::string no = memNo(file, member);
        const int ring = file * 100000 + b;
        rows.push_back({{"MemNo", no},
                        {"MemberName", memberName(no)},
                        {"Letters", "ZA"},
                        {"Year", "2026"},
                        {"RingNo", std::to_string(100000 + ring)},
                        {"Velocity", 1000.0 + ((ring * 7919) % 100000) / 100.0},
                        {"Distance", distance(member)},
                        {"ClubName", bench::divisionClubName(file)},
                        {"OrgName", bench::divisionClubName(file)},
                        {"ClubMembers", std::int64_t{birds / kBirdsPerMember}},
                        {"ClubPigeons", std::int64_t{birds}},
                        {"VarLimit", kVarLimit},
                        {"DivNom", "Pool A#1Pool B#4"},
                        {"ReleaseDate", kReleaseDate},
                        {"ReleaseTime", kReleaseTime},
                        {"ReleaseDateTime", kReleaseDate + kReleaseTime},
                        {"BirdColour", "Blue"},
                        {"BirdSex", "C"}});
    }
    return rows;
}

// The division's registers for the clubs' members and birds, and the race's programme row.
bench::Tables division(int birds)
{
    bench::Tables t;
    const int members = birds / kBirdsPerMember;
    for (int s = 0; s < kStations; ++s)
        t["DistPoint"].push_back({{"RaceName", station(s)}});
    t["RaceMap1"].push_back({{"RaceName", kRace}, {"RaceType", "Normal Program Races"}, {"Flown", "N"},
                             {"RacePoint", kStation}, {"RaceDate", 0.0}});
    t["FixList"].push_back({{"OrgName", kDivision}, {"RegOption", registers::onlyRegistered},
                            {"VarLimit", kVarLimit}, {"Measure", "Km"}});
    for (int f = 0; f < kFiles; ++f) {
        const std::string club = bench::divisionClubName(f);
        t["Clubs"].push_back({{"OrgName", club}});
        for (int m = 0; m < members; ++m) {
            const std::string no = memNo(f, m);
            t["MembersList1"].push_back({{"MemNo", no}, {"MemberName", memberName(no)}, {"OrgName", club}});
            for (int s = 0; s < kStations; ++s)
                t["DistanceRecord"].push_back({{"MemNo", no}, {"RaceName", station(s)},
                                               {"Distance", distance(m) + s}, {"MemberName", memberName(no)},
                                               {"OrgName", club}});
        }
        for (const auto& row : clubFile(f, birds)) {
            bench::Row bird;
            for (const auto& [field, value] : row)
                if (field == "MemNo" || field == "Letters" || field == "Year" || field == "RingNo"
                    || field == "MemberName")
                    bird.push_back({field, value});
            t["BirdRegister"].push_back(std::move(bird));
        }
    }
    return t;
}

// An earlier-edition race file: the birds of the first clubs' files, each clocked
// on one of the clock rows, which follow them.
void writeEarlierRace(const std::string& path, int birds)
{
    DBFHandle h = bench::createDbf(path, {
        {"LidNo", FTString, 10, 0},    {"Letters", FTString, 10, 0},  {"Jaar", FTString, 10, 0},
        {"RingNo", FTString, 10, 0},   {"DSpoed", FTDouble, 12, 4},   {"KlubNaam", FTString, 30, 0},
        {"Naam", FTString, 30, 0},     {"Afstand", FTDouble, 12, 4},  {"WerkVar", FTString, 10, 0},
        {"KPosisie", FTInteger, 10, 0}, {"KLede", FTInteger, 10, 0},  {"KDuiwe", FTInteger, 10, 0},
        {"Koden", FTDouble, 12, 4},    {"Kategorie", FTString, 10, 0}, {"KategorieB", FTString, 10, 0},
        {"KlokKode", FTInteger, 10, 0}, {"Datum", FTDate, 8, 0},      {"Kuur", FTInteger, 10, 0},
        {"KMin", FTInteger, 10, 0},    {"KSek", FTInteger, 10, 0},    {"Wed4", FTInteger, 10, 0},
        {"Enddag", FTInteger, 10, 0},  {"Beguur", FTString, 10, 0},   {"Begmin", FTString, 10, 0},
        {"Enduur", FTString, 10, 0},   {"Endmin", FTString, 10, 0},   {"Klokdag", FTInteger, 10, 0},
        {"Losuur", FTString, 10, 0},   {"Losmin", FTString, 10, 0},   {"Naguur", FTString, 10, 0},
        {"Nagmin", FTString, 10, 0}});
    int row = 0;
    const auto text = [&](int col, const std::string& value) { DBFWriteStringAttribute(h, row, col, value.c_str()); };
    const auto number = [&](int col, double value) { testsupport::writeDbfNumber(h, row, col, value); };
    for (int f = 0; f < kEarlierClubs; ++f) {
        const int perClub = birds / kEarlierClubs;
        const bench::Rows club = clubFile(f, perClub);
        for (int b = 0; b < perClub; ++b, ++row) {
            const auto value = [&](const char* field) {
                for (const auto& [name, v] : club[static_cast<std::size_t>(b)])
                    if (name == field)
                        return v;
                return store::Value{};
            };
            const auto str = [&](const char* field) { return std::get<std::string>(value(field)); };
            text(0, str("MemNo"));
            text(1, str("Letters"));
            text(2, str("Year"));
            text(3, str("RingNo"));
            number(4, std::get<double>(value("Velocity")));
            text(5, str("ClubName"));
            text(6, str("MemberName"));
            number(7, std::get<double>(value("Distance")));
            text(8, "-12");
            number(9, b + 1);
            number(10, perClub / kBirdsPerMember);
            number(11, perClub);
            number(12, 1.5);
            text(13, "A");
            text(14, "B");
            number(15, (b / kBirdsPerMember) % kClocks + 1);
            std::string datum = "20260502";
            DBFWriteAttributeDirectly(h, row, 16, datum.data());
            number(17, 12);
            number(18, 5);
            number(19, b % 60);
        }
    }
    for (int c = 0; c < kClocks; ++c, ++row) {
        number(20, c + 1);
        number(21, 2 + c % 4);   // each day of stopping and of clocking
        text(22, "18");
        text(23, "30");
        text(24, "20");
        text(25, "00");
        number(26, 2 + (c / 4) % 4);
        text(27, "7");
        text(28, "00");
        text(29, "1");
        text(30, "30");
    }
    DBFClose(h);
}

std::string sizeName(const std::string& what, int birds) { return what + "-" + std::to_string(birds); }

std::vector<std::string> restored()
{
    std::vector<std::string> tables(std::begin(kRestored), std::end(kRestored));
    tables.push_back(kRace);
    return tables;
}

// One size of the comparison: the division through the store and in raw files,
// each with a pristine copy of the tables a merge touches, the race empty, and
// the clubs' files of both editions.
struct Size : bench::BothSides {
    int birds;
    std::string storeOther, rawOther;
    store::TableDef raceDef = catalogue::raceFileDef(kRace, race::Level::Division);

    explicit Size(int n) : BothSides("race-merge", n, race::Level::Division, division(n), restored()), birds(n)
    {
        store::Table(storeFolder, kRace).createTable(raceDef);
        const bench::RawImport raw(rawFolder);
        bench::RawFile(raw.path("Nominations")).create(store::openedTable(storeFolder, "Nominations")->definition());
        bench::RawFile(raw.path(kRace)).create(raceDef);
        keep();

        storeOther = bench::subFolder(sizeName("race-merge-store-other", n)).string();
        rawOther = bench::subFolder(sizeName("race-merge-raw-other", n)).string();
        for (int f = 0; f < kFiles; ++f) {
            const bench::Tables file{{fileTable(f), clubFile(f, n)}};
            const store::TableDef def = catalogue::raceFileDef(fileTable(f), race::Level::Club);
            store::Table(storeOther, fileTable(f)).createTable(def);
            bench::fillTables(storeOther, file);
            bench::RawFile rawFile(bench::RawImport(rawOther).path(fileTable(f)));
            rawFile.create(def);
            rawFile.insert(file.begin()->second);
        }
        writeEarlierRace((fs::path(storeOther) / kEarlierFile).string(), n * kEarlierClubs);
        fs::copy_file(fs::path(storeOther) / kEarlierFileOnDisk, fs::path(rawOther) / kEarlierFileOnDisk);
        store::engine().closeAll();
    }
};

const Size& size(int birds) { return bench::setupOfSize<Size>(birds); }

// Every question is a conflict the benchmark's files must not have.
class NoQuestions : public exchange::ImportQuestions {
public:
    int asked = 0;
    void missingMember(const exchange::ConflictMember&) override { ++asked; }
    void differingName(const exchange::ConflictMember&, const exchange::ConflictMember&) override { ++asked; }
    void differingDistance(const exchange::ConflictMember&, const exchange::ConflictMember&) override { ++asked; }
    void differingVariation(const exchange::VariationSide&, const exchange::VariationSide&) override { ++asked; }
    void differingDarkHours(const std::vector<std::string>&, const std::vector<std::string>&) override { ++asked; }
    void missingClub(const std::string&) override { ++asked; }
    void unregisteredBird(const registers::WarnedBird&) override { ++asked; }
};

exchange::ImportChecks everyCheck()
{
    exchange::ImportChecks checks;
    checks.member = checks.distance = checks.bird = checks.variation = true;
    return checks;
}

enum class Job { ClubFiles, EarlierFile };

// The import window's click on each club's file in turn (opened, merged,
// closed), or on the earlier-edition file with the boxes filled. The number of
// files merged without a question or a message.
int mergeThroughStore(const Size& s, Job job)
{
    exchange::ImportChecks checks = everyCheck();
    exchange::MemoryAnswers answers;
    NoQuestions questions;
    const exchange::RaceImportPlace place{s.storeFolder, race::Level::Division, kRace, kStation};
    const bool earlier = job == Job::EarlierFile;
    int merged = 0;
    for (int f = 0; f < (earlier ? 1 : kFiles); ++f) {
        const std::string fileName = earlier ? kEarlierFile : fileTable(f) + ".db";
        store::Table source;
        store::ForeignCopy copy;
        const auto kind = earlier ? exchange::ImportKind::EarlierRaceFile : exchange::ImportKind::RaceFile;
        if (exchange::openImportSource(source, copy, s.storeOther, fileName, kind) != exchange::SourceOpening::Opened)
            return merged;
        const exchange::RaceImportOutcome outcome = earlier
            ? exchange::mergeEarlierRaceFile(source, fileName, place, kBoxes, checks, answers, questions)
            : exchange::mergeRaceFile(source, fileName, place, checks, answers, questions);
        copy.close();
        store::closeAndUnbind(source);
        if (outcome.merged && outcome.message.empty() && questions.asked == 0)
            ++merged;
    }
    return merged;
}

int mergeRaw(const Size& s, Job job)
{
    bench::RawRaceMerge merge(s.rawFolder, kRace, kStation, s.raceDef);
    if (job == Job::EarlierFile) {
        const std::string nominations = kBoxes[0] + "#1" + kBoxes[1] + "#1";
        return merge.mergeEarlier((fs::path(s.rawOther) / kEarlierFileOnDisk).string(), nominations)
            == s.birds * kEarlierClubs;
    }
    int merged = 0;
    for (int f = 0; f < kFiles; ++f)
        if (merge.merge(bench::RawImport(s.rawOther).path(fileTable(f))) == s.birds)
            ++merged;
    return merged;
}

std::int64_t storeRows(const std::string& folder, const std::string& table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

// After a pass: every file merged, every bird in the race, and the club files'
// two nominations on file (an earlier-edition file keeps its own in its rows).
void checkAfter(benchmark::State& state, Job job, int merged, std::int64_t raceRows, std::int64_t nominations,
                int birds)
{
    const bool earlier = job == Job::EarlierFile;
    bench::expectCount(state, merged, earlier ? 1 : kFiles, "files merged");
    bench::expectCount(state, static_cast<int>(raceRows), (earlier ? kEarlierClubs : kFiles) * birds, "race rows");
    bench::expectCount(state, static_cast<int>(nominations), earlier ? 0 : 2, "nominations");
}

void storeJob(benchmark::State& state, Job job, int birds)
{
    const Size& s = size(birds);
    int merged = 0;
    bench::timedPasses(
        state, [&] { s.restoreStore(); }, [&] { merged = mergeThroughStore(s, job); },
        [&] {
            checkAfter(state, job, merged, storeRows(s.storeFolder, kRace), storeRows(s.storeFolder, "Nominations"),
                       birds);
        });
}

void rawJob(benchmark::State& state, Job job, int birds)
{
    const Size& s = size(birds);
    const bench::RawImport raw(s.rawFolder);
    int merged = 0;
    bench::timedPasses(
        state, [&] { s.restoreRaw(); }, [&] { merged = mergeRaw(s, job); },
        [&] { checkAfter(state, job, merged, raw.rowCount(kRace), raw.rowCount("Nominations"), birds); });
}

// One pass per repetition; the fastest of five is reported.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(storeJob, clubs, Job::ClubFiles, kBirds)->Name("race_merge/store")->Apply(passes);
BENCHMARK_CAPTURE(rawJob, clubs, Job::ClubFiles, kBirds)->Name("race_merge/raw")->Apply(passes);
BENCHMARK_CAPTURE(storeJob, earlier, Job::EarlierFile, kBirds)->Name("earlier_race_file/store")->Apply(passes);
BENCHMARK_CAPTURE(rawJob, earlier, Job::EarlierFile, kBirds)->Name("earlier_race_file/raw")->Apply(passes);
// A quarter of every file: each merge must cost about a quarter of the time.
BENCHMARK_CAPTURE(storeJob, clubs_quarter, Job::ClubFiles, kBirds / 4)->Name("race_merge_quarter/store")
    ->Apply(passes);
BENCHMARK_CAPTURE(storeJob, earlier_quarter, Job::EarlierFile, kBirds / 4)->Name("earlier_race_file_quarter/store")
    ->Apply(passes);
