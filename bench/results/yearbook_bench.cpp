// The year book's result import of 30 clubs' race files of 1,000 birds each into
// `OldBirdResult`, and the result document of those 30,000 rows, each against
// the same work in plain SQLite (raw_yearbook.h). run_results_bench.sh prints the
// ratios.
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_yearbook.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "results/yearbook_imports.h"
#include "results/yearbook_result_document.h"
#include "store/append_rows.h"
#include "store/engine.h"
#include "store/table.h"
#include "store/text_format.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <memory>

namespace {

constexpr int kClubs = 30, kBirds = 1000, kRows = kClubs * kBirds;
constexpr race::Level kLevel = race::Level::Division;
const std::string kRace = "RACE1";
// Every bird has a division position within it.
const std::string kLimit = std::to_string(kRows);

// A club's race file: velocities distinct across all clubs, so both orders agree.
std::vector<store::FieldValues> raceRows(int club)
{
    // Every club's rows carry this one release date. The parse result is dereferenced unchecked,
    // so the text must stay in a form parseDate accepts.
    const double released = *store::parseDate("04/11/2026");
    std::vector<store::FieldValues> rows;
    rows.reserve(kBirds);
    for (int b = 0; b < kBirds; ++b) {
        // Interleaves the clubs: bird 2 of club 3 gets place 2 * 30 + 3 = 63, so velocity 1499.37
        // and division position 64. Because club stays below kClubs, the places 0 to 29,999 come
        // out once each, and the slowest velocity is 1200.01.
        const int place = b * kClubs + club;
        // 40 members with 25 birds each. Member and ring numbers repeat from club to club, so rows
        // of different clubs differ in club name, velocity and position.
        rows.push_back({{"MemNo", std::to_string(b % 40)}, {"Letters", "ZA"}, {"Year", "26"},
                        {"RingNo", " " + std::to_string(100000 + b)}, {"Velocity", 1500 - place * 0.01},
                        {"ClubName", "Club " + std::to_string(club)}, {"MemberName", "Member " + std::to_string(b % 40)},
                        {"Distance", 312.5}, {"ReleaseDate", released}, {"DivName", "North"}, {"FedName", "Highveld"},
                        {"CombName", "Central"}, {"DivPosition", std::int64_t{place + 1}},
                        {"DivMembers", std::int64_t{1200}}, {"DivPigeons", std::int64_t{kRows}}});
    }
    return rows;
}

// The side keeps the store's files apart from the baseline's, as in "store-club-3" and
// "raw-club-3".
std::string clubFolder(const std::string& side, int club)
{
    return bench::subFolder(side + "-club-" + std::to_string(club)).string();
}

// The store's race files, made once.
const std::vector<std::string>& storeFiles()
{
    // A filled list marks the files as made, so later calls return the same paths without building
    // again.
    static std::vector<std::string> files;
    if (!files.empty())
        return files;
    for (int c = 0; c < kClubs; ++c) {
        const std::string folder = clubFolder("store", c);
        store::Table race(folder, kRace);
        race.createTable(catalogue::raceFileDef(kRace, kLevel));
        race.open();
        // One transaction for the 1,000 rows of a club's file.
        store::Transaction unit(race);
        store::appendRows(race, raceRows(c));
        unit.commit();
        files.push_back(race.filePath());
    }
    // Runs once all thirty files are written and before any path is handed to an import.
    store::engine().closeAll();
    return files;
}

const results::YearbookPlace& storePlace()
{
    // An empty organisation marks the place as not yet made. The catalogue tables are created on
    // the first call only, and both store benchmarks then share them.
    static results::YearbookPlace place;
    if (place.organisation.empty()) {
        place = {bench::subFolder("store-yearbook").string(), kLevel};
        catalogue::createCatalogueTables(place.organisation, {kLevel, 1, 2026});
    }
    return place;
}

// The year book window's grid holds `OldBirdResult` open between imports.
void holdAsTheGridDoes()
{
    // Static, so the table stays open from the first import until the process ends. Later calls
    // find it open and return.
    static store::Table grid;
    if (grid.isOpen())
        return;
    grid.setDatabase(storePlace().organisation);
    grid.setTableName("OldBirdResult");
    grid.open();
}

// The grid is opened before the first file is imported. The sum over the files must come to 30 *
// 1,000 = 30,000, which the callers check.
int importAll()
{
    holdAsTheGridDoes();
    int added = 0;
    for (const auto& file : storeFiles())
        added += results::importResults(storePlace(), file, kLimit).added;
    return added;
}

std::string storeDocument() { return (bench::subFolder("store-out") / "Results.docx").string(); }
std::string rawDocument() { return (bench::subFolder("raw-out") / "Results.docx").string(); }

void importStore(benchmark::State& state)
{
    // Builds the race files before the loop, so that their cost stays out of the timing.
    storeFiles();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from emptied results, outside the timing, so that the count checked
        // below belongs to this pass alone.
        results::clearYearbookResults(storePlace());
        state.ResumeTiming();
        bench::expectCount(state, importAll(), kRows, "not every row was imported");
    }
}

void documentStore(benchmark::State& state)
{
    storeFiles();
    for (auto _ : state) {
        state.PauseTiming();
        results::clearYearbookResults(storePlace());
        // The import only prepares the rows here. It runs while the timing is paused, and the
        // document alone is measured.
        bench::expectCount(state, importAll(), kRows, "not every row was imported");
        state.ResumeTiming();
        const auto outcome = results::writeYearbookResultDocument(storePlace(), storeDocument());
        if (!outcome.written)
            state.SkipWithError(outcome.message.c_str());
    }
}

// The baseline's counterpart of storeFiles and storePlace: the race files and the year book they
// are imported into.
struct Raw {
    std::vector<std::string> files;
    std::unique_ptr<bench::RawYearbook> yearbook;

    std::int64_t importAll()
    {
        std::int64_t added = 0;
        for (const auto& file : files)
            added += yearbook->importRaceFile(file, kRace, kRows);
        return added;
    }
};

Raw& raw()
{
    static Raw made;
    // The year book is set last, after all files are written, so a non-null pointer means the
    // whole set-up is complete.
    if (made.yearbook)
        return made;
    for (int c = 0; c < kClubs; ++c) {
        const std::string path = clubFolder("raw", c) + "/RACE1.db";
        bench::RawFile file(path);
        // The same table definition and the same rows as in storeFiles, so both sides import equal
        // data.
        file.create(catalogue::raceFileDef(kRace, kLevel));
        file.insert(raceRows(c));
        made.files.push_back(path);
    }
    made.yearbook = std::make_unique<bench::RawYearbook>(
        (bench::subFolder("raw-yearbook") / "OldBirdResult.db").string(), kLevel);
    return made;
}

void importRaw(benchmark::State& state)
{
    Raw& r = raw();
    for (auto _ : state) {
        state.PauseTiming();
        r.yearbook->results().exec("DELETE FROM data");
        state.ResumeTiming();
        bench::expectCount(state, static_cast<int>(r.importAll()), kRows, "not every row was imported");
    }
}

// Returns the unpacked main part of a .docx, so documents are compared by content and not by how
// the archive was packed. The result is empty if the archive can't be opened or has no such entry.
std::string storedBody(const std::string& path)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string data;
    zip_stat_t st;
    if (zip_stat(archive, "word/document.xml", 0, &st) == 0) {
        if (zip_file_t* file = zip_fopen(archive, "word/document.xml", 0)) {
            // The size given by zip_stat is the uncompressed one, which is what zip_fread
            // delivers.
            data.resize(st.size);
            zip_fread(file, data.data(), st.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return data;
}

// Times only writeDocument. The text it returns is kept from the last pass and compared with the
// stored document after the loop.
void documentRaw(benchmark::State& state)
{
    Raw& r = raw();
    std::string body;
    for (auto _ : state) {
        state.PauseTiming();
        r.yearbook->results().exec("DELETE FROM data");
        bench::expectCount(state, static_cast<int>(r.importAll()), kRows, "not every row was imported");
        state.ResumeTiming();
        body = r.yearbook->writeDocument(rawDocument());
    }
    // Once the job has run too, both must have made the same document.
    const std::string job = storedBody(storeDocument());
    // An empty text means there is no store document to compare with, and the check is skipped.
    if (!job.empty() && job != body)
        state.SkipWithError("the baseline made another document");
}

void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK(importStore)->Name("yearbook_import/store")->Apply(passes);
BENCHMARK(importRaw)->Name("yearbook_import/raw")->Apply(passes);
// Registered ahead of the raw document benchmark, whose closing check reads the file written here.
BENCHMARK(documentStore)->Name("yearbook_document/store")->Apply(passes);
BENCHMARK(documentRaw)->Name("yearbook_document/raw")->Apply(passes);
BENCHMARK_MAIN();
