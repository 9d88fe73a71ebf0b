// The first opening of a club folder (163 tables, default rows, 952 FilesData
// rows) and a second one (41 scratch tables re-created), each against creating
// the same number of tables with plain SQLite: one file per table with the same
// columns and indexes, as the store keeps them. The first opening should stay
// within 3 times its baseline; the ratios are printed after the run.
#include "catalogue/catalogue.h"
#include "store/text_format.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "pavorin-catalogue-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

void removeFolder(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void applyClub(const std::string& folder)
{
    catalogue::CatalogueContext context;
    context.level = race::Level::Club;
    context.currentYear = 2026;
    store::Table filesData;
    catalogue::applyTableCatalogue(folder, context, filesData);
}

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// One file per table, its columns and indexes, committed once.
void createRaw(const std::string& folder, const catalogue::CatalogueEntry& entry)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((fs::path(folder) / (entry.name() + ".sqlite")).c_str(), &db) != SQLITE_OK)
        std::abort();
    exec(db, "BEGIN");
    std::string sql = "CREATE TABLE data(rid INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < entry.def.fields.size(); ++i)
        sql += ", c" + std::to_string(i) + (entry.def.fields[i].type == store::FieldType::String ? " TEXT" : " NUMERIC");
    exec(db, sql + ")");
    for (std::size_t i = 0; i < entry.def.indexes.size(); ++i) {
        std::string cols;
        for (const auto& name : store::splitFieldList(entry.def.indexes[i].fields))
            cols += (cols.empty() ? "c" : ", c") + std::to_string(entry.def.fieldIndex(name));
        exec(db, "CREATE INDEX ix" + std::to_string(i) + " ON data(" + cols + ")");
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void FirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshFolder();
        state.ResumeTiming();
        applyClub(folder);
        state.PauseTiming();
        removeFolder(folder);
        state.ResumeTiming();
    }
}

void SecondOpening(benchmark::State& state)
{
    const std::string folder = freshFolder();
    applyClub(folder);
    for (auto _ : state)
        applyClub(folder);
    removeFolder(folder);
}

void RawTables(benchmark::State& state, bool scratchOnly)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshFolder();
        state.ResumeTiming();
        for (const auto& entry : catalogue::tableCatalogue()) {
            if (!scratchOnly || entry.rule == catalogue::CreateRule::Scratch)
                createRaw(folder, entry);
        }
        state.PauseTiming();
        removeFolder(folder);
        state.ResumeTiming();
    }
}

void RawTables163(benchmark::State& state) { RawTables(state, false); }
void RawTables41(benchmark::State& state) { RawTables(state, true); }

// Disk time varies with whatever else the machine writes: medians of several
// repetitions, and the ratios taken from those.
BENCHMARK(FirstOpening)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(RawTables163)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(SecondOpening)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(RawTables41)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

// Keeps each benchmark's median so the ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_median[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) const
    {
        auto it = m_median.find(name);
        return it == m_median.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_median;
};

void printRatio(const RecordingReporter& r, const char* opening, const char* raw, const char* limit)
{
    const double a = r.median(opening), b = r.median(raw);
    if (a > 0 && b > 0)
        std::printf("%s / %s = %s%s\n", opening, raw, store::formatFixed(a / b, 2).c_str(), limit);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "FirstOpening", "RawTables163", "   (should stay within 3)");
    printRatio(reporter, "SecondOpening", "RawTables41", "");
    benchmark::Shutdown();
    return 0;
}
