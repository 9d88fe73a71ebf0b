// Three jobs of the printing menu against the same reads and writes straight
// against SQLite: one member's certificate over 30 settled races of 5,000 birds
// each with a "MemberLimit" row (the limits, the selection and the final
// numbering, one transaction per race file and pass); the distance sheet of a
// 500-member club to 60 stations; one year extracted from a 20,000-row race (the
// copy and its delete walk). Each also at a quarter of its size, for its growth.
// run_results_bench.sh prints the ratios.
#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_printing_menu.h"
#include "result_race.h"

#include "race/positions.h"
#include "results/certificate_run.h"
#include "results/distance_sheet.h"
#include "results/race_extraction.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kRaces = 30;
constexpr int kRaceBirds = 5000;
constexpr std::int64_t kPlaces = 300;
// Has to be a member number that bench::resultBirds gives out at both sizes; if the certificate
// lists no placings for it, certificateStore ends with an error.
const std::string kMember = "10003";
constexpr int kClubMembers = 500;
constexpr int kStations = 60;
const std::string kClub = "Bench Club";
constexpr int kExtractBirds = 20000;
const std::string kSource = "Bench Race";

// Counting from 10 keeps two digits throughout, Race 10 to Race 39 for the 30 races, so the names
// sort as text in race order.
std::string raceName(int r) { return "Race " + std::to_string(10 + r); }

std::vector<std::string> raceNames(int races)
{
    std::vector<std::string> names;
    for (int r = 0; r < races; ++r)
        names.push_back(raceName(r));
    return names;
}

// Settled races of `birds` birds each, 20 a member, slow birds overnight.
bench::TableRows certificateTables(int birds)
{
    // Entered with no rows: the table belongs to the set both sides are filled from, but starts
    // empty.
    bench::TableRows t;
    t["RaceTemp3"] = {};
    t["SchemeRegister"] = {{{"SchemeName", "MemberLimit"},
                            {"MemberLimit", std::int64_t{bench::kDayLimit}},
                            {"NightLimit", std::int64_t{bench::kNightLimit}}}};
    // Built once and copied into every race, so a member has the same birds, velocities and clock
    // times in all 30. The member count is a whole division: 5000 / 20 = 250 at full size, 1250 /
    // 20 = 62 at a quarter.
    std::vector<store::FieldValues> rows;
    for (const bench::ResultBird& b : bench::resultBirds({race::Level::Club, birds, 0}))
        rows.push_back({{"MemNo", b.memNo},          {"Letters", b.letters},         {"Year", b.year},
                        {"RingNo", b.ringNo},        {"MemberName", b.memberName},   {"OrgName", b.orgName},
                        {"Velocity", b.velocity},    {"Distance", b.distance},       {"ClockVar", b.clockVar},
                        {"BirdClockTime", b.clockTime}, {"NightTimeN", b.nightTime}, {"BirdSex", "C"},
                        {"BirdColour", "Blue"},      {"ClubMembers", std::int64_t{birds / 20}},
                        {"ClubPigeons", std::int64_t{birds}}});
    // The number of races does not follow `birds`, so the quarter job has smaller race files but
    // as many of them. The dates lie seven days apart, from 46174 for the first race to 46377 for
    // the last.
    for (int r = 0; r < kRaces; ++r) {
        t["RaceMap1"].push_back(
            {{"RaceName", raceName(r)}, {"RaceType", "Old Birds"}, {"Flown", "Y"}, {"RaceDate", 46174.0 + 7 * r}});
        t[raceName(r)] = rows;
    }
    return t;
}

// A club of `members` members with distances to every station but a few, and
// members of another club beside it.
bench::TableRows distanceTables(int members)
{
    bench::TableRows t;
    // 7 shares no factor with 60, so (k * 7) % 60 gives each of the 60 stations different
    // longitude minutes; k = 9 gives 63 % 60 = 3.
    for (int k = 0; k < kStations; ++k)
        t["DistPoint"].push_back({{"RaceName", "Station " + std::to_string(100 + k)}, {"Distance", 0.0},
                                  {"Lat1", std::int64_t{-(25 + k % 5)}}, {"Lat2", std::int64_t{k % 60}},
                                  {"Lat3", 12.5}, {"Long1", std::int64_t{20 + k % 9}},
                                  {"Long2", std::int64_t{(k * 7) % 60}}, {"Long3", 3.25}});
    // The first `members` numbers go to kClub, the 100 after them to the other club. Those 100
    // stay at every size: 600 members in the full table, 225 in the quarter.
    for (int m = 0; m < members + 100; ++m) {
        const std::string memNo = std::to_string(1000 + m), name = "Member " + memNo;
        const std::string club = m < members ? kClub : "Other Club";
        t["MembersList1"].push_back({{"MemNo", memNo}, {"OrgName", club}, {"MemberName", name},
                                     {"Latitude1", std::int64_t{-26}}, {"Latitude2", std::int64_t{m % 60}},
                                     {"Latitude3", 1.5}, {"Longitude1", std::int64_t{28}},
                                     {"Longitude2", std::int64_t{(m * 3) % 60}}, {"Longitude3", 44.75}});
        // Each member lacks a distance to one or two stations: m = 0 has none for k = 0 and k =
        // 37, m = 1 none for k = 36. The others follow from both indices; m = 8, k = 2 gives 150 +
        // 1 + 15 = 166.
        for (int k = 0; k < kStations; ++k)
            if ((m + k) % 37 != 0)
                t["DistanceRecord"].push_back({{"MemNo", memNo}, {"RaceName", "Station " + std::to_string(100 + k)},
                                               {"Distance", 150.0 + m * 0.125 + k * 7.5}, {"MemberName", name},
                                               {"OrgName", club}});
    }
    return t;
}

// A race of `birds` rows over four bird years, one of them written short.
bench::TableRows extractionTables(int birds)
{
    bench::TableRows t;
    for (int r = 0; r < 10; ++r)
        t["RaceMap1"].push_back({{"RaceName", raceName(r)}, {"RaceType", "Old Birds"}, {"Flown", "Y"}});
    // Two of the four spellings, "2025" and "25", mean the extracted year, which is why both sides
    // expect birds / 2 rows to stay. `birds` should be a multiple of 4 for that to be exact.
    const char* years[] = {"2023", "2024", "2025", "25"};
    // Ring numbers run on from 100000, so no two rows share one. As 500 is a multiple of 4, all
    // birds of one member carry the same year spelling, and the extraction keeps or drops whole
    // members.
    for (int b = 0; b < birds; ++b)
        t[kSource].push_back({{"MemNo", std::to_string(1000 + b % 500)}, {"Letters", "ZA"}, {"Year", years[b % 4]},
                              {"RingNo", std::to_string(100000 + b)}, {"MemberName", "Member"},
                              {"Velocity", 1600 - b * 0.01}, {"Distance", 300.5}, {"Group", "A"}});
    return t;
}

// A club folder with the tables filled, made once per name.
const std::string& storeFolder(const std::string& name, const bench::TableRows& rows,
                               const std::vector<std::string>& races)
{
    // The name alone is the key, and the rows of a later call are ignored once the folder exists.
    // Callers therefore put the size into the name, as in sheet500 and sheet125.
    static std::map<std::string, std::string> made;
    std::string& folder = made[name];
    if (!folder.empty())
        return folder;
    const std::string f = bench::clubFolder("store-" + name);
    for (const std::string& race : races)
        bench::createRaceFile(f, race);
    bench::Tables tables(rows.begin(), rows.end());
    bench::fillTables(f, tables);
    // Ends the set-up's use of the tables before the first timed pass. The folder is entered in
    // the map only after this, so an entry that is not empty stands for a finished folder.
    store::engine().closeAll();
    return folder = f;
}

bench::RawPrintingMenu& rawFolder(const std::string& name, const bench::TableRows& rows,
                                  const std::vector<std::string>& races)
{
    // A null pointer marks a name not built yet. Map entries do not move when others are added, so
    // the returned reference stays valid for later repetitions.
    static std::map<std::string, std::unique_ptr<bench::RawPrintingMenu>> made;
    auto& raw = made[name];
    if (!raw) {
        raw = std::make_unique<bench::RawPrintingMenu>(bench::subFolder("raw-" + name).string());
        raw->createTables(rows, races);
    }
    return *raw;
}

// The placings each side listed, so the baseline is checked to list the same.
std::map<int, std::int64_t>& certificateRows()
{
    // The key is the number of birds per race. certificateStore writes the entry and
    // certificateRaw reads it, so the store benchmark of a size has to run before the raw one.
    static std::map<int, std::int64_t> rows;
    return rows;
}

void certificateStore(benchmark::State& state, int birds)
{
    const std::string& folder =
        storeFolder("certificate" + std::to_string(birds), certificateTables(birds), raceNames(kRaces));
    results::Certificate got;
    for (auto _ : state) {
        // A new object for each pass, and renumberNow is called inside the loop, so the final
        // numbering counts towards the measured time. The tables are not put back between passes;
        // each pass starts from what the one before it left.
        race::RenumberAtEnd finalNumbering(folder, race::Numbering::SpesPosition);
        got = results::collectCertificate(folder, race::Level::Club, kMember, {kPlaces}, finalNumbering);
        finalNumbering.renumberNow();
    }
    certificateRows()[birds] = got.rows;
    if (got.rows == 0)
        state.SkipWithError("the certificate listed nothing");
}

void certificateRaw(benchmark::State& state, int birds)
{
    bench::RawPrintingMenu& raw =
        rawFolder("certificate" + std::to_string(birds), certificateTables(birds), raceNames(kRaces));
    std::int64_t rows = 0;
    for (auto _ : state)
        rows = raw.certificate(kMember, kPlaces);
    // With no entry, as when a filter selects only the raw benchmark, the comparison is left out
    // and the timing still stands.
    if (const auto engine = certificateRows().find(birds); engine != certificateRows().end())
        bench::expectCount(state, static_cast<int>(rows), static_cast<int>(engine->second), "placings");
}

void sheetStore(benchmark::State& state, int members)
{
    const std::string& folder = storeFolder("sheet" + std::to_string(members), distanceTables(members), {});
    std::size_t stations = 0;
    for (auto _ : state)
        stations = results::buildDistanceSheet(folder, kClub).size();
    // Checked after the loop, so the count costs no measured time. One row per member of kClub is
    // expected, 500 at full size; 600 would mean that the other club's members had got in.
    store::Table sheet(folder, "DistanceTemp");
    sheet.open();
    bench::expectCount(state, static_cast<int>(sheet.recordCount()), members, "sheet rows");
    bench::expectCount(state, static_cast<int>(stations), kStations, "stations");
}

void sheetRaw(benchmark::State& state, int members)
{
    bench::RawPrintingMenu& raw = rawFolder("sheet" + std::to_string(members), distanceTables(members), {});
    std::int64_t rows = 0;
    for (auto _ : state)
        rows = raw.distanceSheet(kClub);
    bench::expectCount(state, static_cast<int>(rows), members, "sheet rows");
}

void extractStore(benchmark::State& state, int birds)
{
    const std::string& folder = storeFolder("extract" + std::to_string(birds), extractionTables(birds), {kSource});
    for (auto _ : state) {
        // The source is given as a file name with its extension, while store::Table below takes
        // the bare table name.
        const results::ExtractionOutcome made = results::extractYear({folder, kSource + ".db"}, "2025", "25");
        if (made.copies.size() != 1) {
            // SkipWithError does not leave the loop by itself. Returning also avoids opening a
            // copy that does not exist.
            state.SkipWithError("no copy was made");
            return;
        }
    }
    // Every pass extracts to the same name, so the count also shows that repeated passes do not
    // add up: 10,000 rows after the last one, not a multiple of it.
    store::Table copy(folder, kSource + " 2025");
    copy.open();
    bench::expectCount(state, static_cast<int>(copy.recordCount()), birds / 2, "rows kept");
}

void extractRaw(benchmark::State& state, int birds)
{
    bench::RawPrintingMenu& raw = rawFolder("extract" + std::to_string(birds), extractionTables(birds), {kSource});
    std::int64_t kept = 0;
    for (auto _ : state)
        kept = raw.extractYear(kSource, "2025", "25");
    bench::expectCount(state, static_cast<int>(kept), birds / 2, "rows kept");
}

// Each repetition enters the benchmark function again, which is why the folders are kept in static
// maps and not rebuilt.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

// Benchmarks run in the order of registration by default, so the store line has to stay above the
// raw line for the placings to be compared.
BENCHMARK_CAPTURE(certificateStore, full, kRaceBirds)->Name("certificate/store")->Apply(passes);
BENCHMARK_CAPTURE(certificateRaw, full, kRaceBirds)->Name("certificate/raw")->Apply(passes);
BENCHMARK_CAPTURE(certificateStore, quarter, kRaceBirds / 4)->Name("certificate_quarter/store")->Apply(passes);
BENCHMARK_CAPTURE(sheetStore, full, kClubMembers)->Name("distance_sheet/store")->Apply(passes);
BENCHMARK_CAPTURE(sheetRaw, full, kClubMembers)->Name("distance_sheet/raw")->Apply(passes);
BENCHMARK_CAPTURE(sheetStore, quarter, kClubMembers / 4)->Name("distance_sheet_quarter/store")->Apply(passes);
BENCHMARK_CAPTURE(extractStore, full, kExtractBirds)->Name("extraction/store")->Apply(passes);
BENCHMARK_CAPTURE(extractRaw, full, kExtractBirds)->Name("extraction/raw")->Apply(passes);
// 5,000 rows in, 2,500 expected in the copy. The quarter jobs exist for the store side only, which
// is set against its own full size.
BENCHMARK_CAPTURE(extractStore, quarter, kExtractBirds / 4)->Name("extraction_quarter/store")->Apply(passes);

BENCHMARK_MAIN();
