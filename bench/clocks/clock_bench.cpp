// Reading 20,000 clocked birds into the clock table: a Tipes 2.01 file, a Benzing
// download and a Bricon XML export, each parsed and written through the store
// (a key look-up per bird, one transaction) against the same parse with plain
// SQLite doing the same look-ups and inserts in one transaction.
// run_clocks_bench.sh prints the ratios.
#include "clock_files.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_clocks.h"

#include "catalogue/catalogue_entry.h"
#include "clocks/benzing_reader.h"
#include "clocks/bricon_reader.h"
#include "clocks/clock_table_writer.h"
#include "clocks/tipes_reader.h"
#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Parse = std::function<clocks::ReadResult()>;

fs::path freshFolder(const std::string& name)
{
    const fs::path folder = bench::dataFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

const clocks::ReaderContext& context()
{
    static const clocks::ReaderContext c{bench::benchAllocations(), {2026, 6, 15}};
    return c;
}

Parse tipes()
{
    static const std::string file = bench::tipes2File(bench::kBirds);
    return [] { return clocks::readTipes2(file, context()); };
}

Parse benzing()
{
    static const std::string file = bench::benzingFile(bench::kBirds);
    return [] { return clocks::readBenzing(file, context()); };
}

Parse briconXml()
{
    static const std::string file = bench::briconXmlFile(bench::kBirds);
    return [] {
        clocks::BriconXmlCarry carry;
        return clocks::readBriconXml(file, context(), bench::benchMembers(), carry).read;
    };
}

void checkWritten(benchmark::State& state, int written)
{
    if (written != bench::kBirds)
        state.SkipWithError("not every bird was written");
}

void throughStore(benchmark::State& state, const Parse& parse)
{
    for (auto _ : state) {
        state.PauseTiming();
        store::Table clocks(freshFolder("store").string(), clocks::clockTable);
        clocks.createTable(catalogue::findCatalogueEntry(clocks::clockTable)->def);
        clocks.open();
        state.ResumeTiming();
        const auto tally = clocks::writeClockRecords(clocks, parse().records);
        state.PauseTiming();
        checkWritten(state, tally.written);
        clocks.close();
        store::engine().closeAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * bench::kBirds);
}

void throughRaw(benchmark::State& state, const Parse& parse)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<bench::RawClocks>((freshFolder("raw") / "clocks.sqlite").string());
        state.ResumeTiming();
        const int written = raw->write(parse().records);
        state.PauseTiming();
        checkWritten(state, written);
        // Closed untimed, as the store's table is: the last close folds the log back.
        raw.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * bench::kBirds);
}

// One pass per repetition; the fastest of five is reported.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(throughStore, tipes, tipes())->Name("tipes2/store")->Apply(large);
BENCHMARK_CAPTURE(throughRaw, tipes, tipes())->Name("tipes2/raw")->Apply(large);
BENCHMARK_CAPTURE(throughStore, benzing, benzing())->Name("benzing/store")->Apply(large);
BENCHMARK_CAPTURE(throughRaw, benzing, benzing())->Name("benzing/raw")->Apply(large);
BENCHMARK_CAPTURE(throughStore, bricon, briconXml())->Name("briconxml/store")->Apply(large);
BENCHMARK_CAPTURE(throughRaw, bricon, briconXml())->Name("briconxml/raw")->Apply(large);

BENCHMARK_MAIN();
