// The race result of a level built without its preview: the combine report of a
// 20,000-bird race (2,000 places, a member limit answered Yes to both questions)
// and the club report of a 5,000-bird race, each against the same reads and
// writes straight against SQLite; and the rendering of a 20,000-row sheet
// against twenty renderings of a 1,000-row one, which stays near 1 while the
// rendering is flat in size. run_results_bench.sh prints the ratios.
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_results.h"
#include "result_race.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "race/positions.h"
#include "report/report.h"
#include "report/table_source.h"
#include "results/race_result_report.h"
#include "results/result_sheet.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Says yes to whatever the report asks, so that a run needs nobody at the screen.
class YesToAll : public results::LimitQuestions {
public:
    bool confirm(const std::string&) override { return true; }
};

// Level and size together name the race, so that the combine and the club race keep separate
// folders and separate entries in the caches below.
std::string folderName(const bench::ResultShape& shape)
{
    return race::levelCode(shape.level) + std::to_string(shape.birds);
}

// An organisation folder of the level with the race, its members, the limit row
// and the fixed list.
std::string storeRace(const bench::ResultShape& shape)
{
    // Repetitions call this again; the first call builds the race and the later ones find its
    // folder here.
    static std::map<std::string, std::string> made;
    const std::string key = folderName(shape);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const fs::path f = bench::dataFolder() / ("store-" + key);
    fs::create_directories(f);
    const std::string folder = f.string();
    catalogue::createCatalogueTables(folder, {shape.level, 1, 2026});
    {
        store::Table programme(folder, "RaceMap1");
        programme.open();
        store::appendRows(programme, {{{"RaceName", bench::kResultRace}, {"RaceType", "Old Birds"}, {"Flown", "Y"}}});
        store::Table fixed(folder, "FixList");
        fixed.open();
        store::appendRows(fixed, {{{"OrgName", "Bench"}, {"VarLimit", 2.0}}});
        store::Table schemes(folder, "SchemeRegister");
        schemes.open();
        // The limits of 12 and 8 both lie under the 20 birds a member ships, so they have birds to
        // leave out.
        store::appendRows(schemes, {{{"SchemeName", "MemberLimit"},
                                     {"MemberLimit", std::int64_t{bench::kDayLimit}},
                                     {"NightLimit", std::int64_t{bench::kNightLimit}}}});
        store::Table members(folder, "MembersList1");
        members.open();
        // Declared after its table, so it goes out of scope first; one transaction spares a commit
        // for each member.
        store::Transaction unit(members);
        for (const auto& m : bench::resultMembers(shape))
            store::appendRows(members, {{{"MemNo", m.memNo}, {"OrgName", m.orgName}}});
        unit.commit();
    }
    store::Table file(folder, bench::kResultRace);
    file.createTable(catalogue::raceFileDef(bench::kResultRace, shape.level));
    file.open();
    store::Transaction unit(file);
    // `CombNom` takes the same text as `DivNom`, so both columns hold the same nominations
    // whichever level is built.
    for (const auto& b : bench::resultBirds(shape))
        store::appendRows(file, {{{"MemNo", b.memNo},          {"Letters", b.letters},
                                  {"Year", b.year},            {"RingNo", b.ringNo},
                                  {"MemberName", b.memberName}, {"OrgName", b.orgName},
                                  {"FedName", b.fedName},      {"Velocity", b.velocity},
                                  {"Distance", b.distance},    {"ClockVar", b.clockVar},
                                  {"BirdClockTime", b.clockTime}, {"NightTimeN", b.nightTime},
                                  {"DivNom", b.divNom},        {"CombNom", b.divNom},
                                  {"BirdsShipped", std::int64_t{bench::kBirdsPerMember}},
                                  {"ReleaseDate", 46174.0},    {"BirdClockDate", 46174.0}}});
    unit.commit();
    file.close();
    // A position depends on the whole field and the birds come in no order, so the numbering waits
    // until all rows are committed and the file is closed.
    race::renumberPositions(folder, bench::kResultRace, race::Numbering::Position);
    // Noted last, so that a race whose building threw is not taken for a finished one.
    made.emplace(key, folder);
    return folder;
}

void storeReport(benchmark::State& state, const bench::ResultShape& shape)
{
    // Building the race stays outside the timed loop; only buildRaceResult is measured.
    const std::string folder = storeRace(shape);
    YesToAll yes;
    results::ReportRequest request;
    request.database = folder;
    request.raceName = bench::kResultRace;
    request.level = shape.level;
    request.placesText = std::to_string(shape.places);
    request.thisYear = 2026;
    // The request holds only a pointer, so `yes` has to outlive the loop.
    request.questions = &yes;
    for (auto _ : state)
        results::buildRaceResult(request);
    store::Table sheet(folder, results::resultSheetTable);
    sheet.open();
    // Catches a report that was fast because it came out nearly empty: the combine race needs
    // 1,000 rows on the sheet and the club race 250.
    if (sheet.recordCount() < shape.places / 2)
        state.SkipWithError("the board stayed short");
}

void rawReport(benchmark::State& state, const bench::ResultShape& shape)
{
    static std::map<std::string, std::unique_ptr<bench::RawResults>> made;
    // A reference into the map, so that filling it below keeps the baseline for the next
    // repetition; createRace then runs once for each shape, untimed.
    auto& raw = made[folderName(shape)];
    if (!raw) {
        const fs::path f = bench::dataFolder() / ("raw-" + folderName(shape));
        fs::create_directories(f);
        raw = std::make_unique<bench::RawResults>(f.string(), shape);
        raw->createRace();
    }
    for (auto _ : state)
        raw->runReport();
}

void combineStore(benchmark::State& state) { storeReport(state, bench::combineRace); }
void combineRaw(benchmark::State& state) { rawReport(state, bench::combineRace); }
void clubStore(benchmark::State& state) { storeReport(state, bench::clubRace); }
void clubRaw(benchmark::State& state) { rawReport(state, bench::clubRace); }

// A sheet of `rows` board rows, in a folder of its own.
std::string sheetOf(int rows)
{
    const fs::path f = bench::dataFolder() / ("sheet" + std::to_string(rows));
    // The folder itself marks the sheet as made, so later repetitions go straight to rendering.
    if (!fs::exists(f)) {
        fs::create_directories(f);
        catalogue::createCatalogueTables(f.string(), {race::Level::Club, 1, 2026});
        results::ResultSheet sheet(f.string());
        for (int r = 0; r < rows; ++r) {
            // Ring numbers are all different and velocities fall by 0.01 a row, from 1500 down to
            // 1300.01 at row 20,000, while the same 500 members keep coming round.
            results::SheetBird bird{std::to_string(r % 500), "Member " + std::to_string(r % 500), "A", "ZA", "26",
                                    std::to_string(100000 + r), 300.5, 1500 - r * 0.01, "Blue", "C", 20, -2,
                                    0.4, 46174.3, "Club", "Federation", {}, {}, {}};
            sheet.append(results::boardRow(bird, r + 1, "1:05", "A Sp ", race::Level::Club));
        }
        sheet.commit();
    }
    return f.string();
}

// The report's columns as the club report lays them out.
void renderSheet(benchmark::State& state, int rows, int times)
{
    // Table, source and report are declared in this order because each is used by the next, and
    // they are destroyed in reverse.
    store::Table table(sheetOf(rows), results::resultSheetTable);
    table.open();
    report::TableSource source(table);
    report::Report r;
    r.setDataSource(&source);
    r.band(report::BandKind::Title).addLabel("Title", QStringLiteral("Race"), 0, 0);
    report::Band& detail = r.band(report::BandKind::Detail);
    detail.height = 16;
    int left = 0;
    for (const char* field : {"Position", "MemberName", "Group", "RingNo", "BirdColour", "BirdSex", "BirdsShipped",
                              "Distance", "ClockVar", "BirdClockTime", "NightTimeN", "Velocity", "StateNom"}) {
        // Fields are 50 wide and start 52 apart, which leaves a gap of 2: the first starts at 0
        // and the thirteenth at 624.
        detail.addField(std::string(field) + "Text", {field}, left, 1, 50);
        left += 52;
    }
    r.band(report::BandKind::PageFooter).addLabel("Note", QStringLiteral("Note"), 0, 4);
    r.setFooterPages(report::FooterPages::LastOnly);
    // One pass renders the sheet `times` times; DoNotOptimize takes the page count so that the
    // compiler cannot drop the work.
    for (auto _ : state)
        for (int n = 0; n < times; ++n)
            benchmark::DoNotOptimize(r.render(46174.5).pageCount());
}

void renderLarge(benchmark::State& state) { renderSheet(state, 20000, 1); }
void renderSmall(benchmark::State& state) { renderSheet(state, 1000, 20); }

// Three repetitions of one pass each, with the fastest reported.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

}

// The part of the name before the slash pairs a store run with its raw one.
BENCHMARK(combineStore)->Name("combine/store")->Apply(large);
BENCHMARK(combineRaw)->Name("combine/raw")->Apply(large);
BENCHMARK(clubStore)->Name("club/store")->Apply(large);
BENCHMARK(clubRaw)->Name("club/raw")->Apply(large);
// "raw" here is the small sheet rendered as often as makes the same rows.
BENCHMARK(renderLarge)->Name("render/store")->Apply(large);
BENCHMARK(renderSmall)->Name("render/raw")->Apply(large);
