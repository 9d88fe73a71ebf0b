// The race result files of a 20,000-row sheet, written as .txt, .csv and .htm at
// once, against the raw read of `RaceTemp` in append order with the same bytes
// formatted and written with stdio; and the export at a quarter of the size, for
// its growth. run_results_bench.sh prints the ratio and the growth.
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_result_files.h"

#include "catalogue/catalogue.h"
#include "results/result_files.h"
#include "results/result_sheet.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr int kRows = 20000;
const std::string kRace = "Bench Race";
const std::string kOrganisation = "Bench Club";

// Board rows as a club's race result leaves them, a nomination on every third.
std::vector<store::FieldValues> sheetRows(int rows)
{
    std::vector<store::FieldValues> out;
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const results::SheetBird bird{std::to_string(r % 500), "Member " + std::to_string(r % 500), "A", "ZA", "26",
                                      std::to_string(100000 + r), 300.5, 1500 - r * 0.01, "Blue", "C", 20, -2,
                                      0.4 + r * 1e-6, 46174.3, "Club", "Federation", {}, {}, {}};
        out.push_back(results::boardRow(bird, r + 1, "1:05", r % 3 == 0 ? "A Sp" : "", race::Level::Club));
    }
    return out;
}

std::vector<store::FieldValues> programme(int rows)
{
    return {{{"RaceName", kRace}, {"RaceType", "Old Birds"}, {"Flown", "Y"},
             {"Members", std::int64_t{500}}, {"Pigeons", std::int64_t{rows}}}};
}

// A club folder with the sheet, made once per size.
const std::string& storeFolder(int rows)
{
    static std::map<int, std::string> made;
    std::string& folder = made[rows];
    if (!folder.empty())
        return folder;
    const std::string f = bench::subFolder("store-files-" + std::to_string(rows)).string();
    catalogue::createCatalogueTables(f, {race::Level::Club, 1, 2026});
    {
        store::Table fixed(f, "FixList");
        fixed.open();
        store::appendRows(fixed, {{{"OrgName", kOrganisation}}});
        store::Table races(f, "RaceMap1");
        races.open();
        store::appendRows(races, programme(rows));
        results::ResultSheet sheet(f);
        for (const store::FieldValues& row : sheetRows(rows))
            sheet.append(row);
        sheet.commit();
    }
    store::engine().closeAll();
    return folder = f;
}

std::string storeOut(int rows) { return bench::subFolder("store-files-out-" + std::to_string(rows)).string(); }

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void exportStore(benchmark::State& state, int rows)
{
    const std::string& folder = storeFolder(rows);
    const std::string out = storeOut(rows);
    const results::RaceFilesRequest request{folder, out, kRace, race::Level::Club, true, true, true};
    for (auto _ : state) {
        const results::RaceFilesOutcome written = results::writeRaceFiles(request, {});
        bench::expectCount(state, static_cast<int>(written.rows), rows, "not every row was written");
        if (written.problem)
            state.SkipWithError(written.problem->c_str());
    }
}

void exportRaw(benchmark::State& state, int rows)
{
    static std::map<int, std::unique_ptr<bench::RawResultFiles>> made;
    auto& raw = made[rows];
    const std::string out = bench::subFolder("raw-files-out-" + std::to_string(rows)).string();
    if (!raw) {
        raw = std::make_unique<bench::RawResultFiles>(bench::subFolder("raw-files-" + std::to_string(rows)).string(),
                                                      out);
        raw->createTables(kOrganisation, programme(rows), sheetRows(rows));
    }
    for (auto _ : state)
        bench::expectCount(state, static_cast<int>(raw->writeFiles(kRace)), rows, "not every row was written");
    // Once the export has run too, both must have written the same bytes.
    for (const char* kind : {".txt", ".csv", ".htm"}) {
        const std::string job = bytesOf(storeOut(rows) + "/" + kRace + kind);
        if (!job.empty() && job != bytesOf(out + "/" + kRace + kind))
            state.SkipWithError("the baseline wrote other bytes");
    }
}

// One pass per repetition; the fastest of five is reported.
void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(exportStore, full, kRows)->Name("export/store")->Apply(passes);
BENCHMARK_CAPTURE(exportRaw, full, kRows)->Name("export/raw")->Apply(passes);
// A quarter of the sheet: the time must fall to a quarter with it.
BENCHMARK_CAPTURE(exportStore, quarter, kRows / 4)->Name("export_quarter/store")->Apply(passes);

BENCHMARK_MAIN();
