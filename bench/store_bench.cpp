// The store against plain SQLite on a 100,000-row race table: appending with a
// post per row (raw committing each row; and, for reference, all in one),
// walking the descending velocity index, and exact key searches; plus the cost
// of one autocommit post, and a find then a next on a 20,000-bird table whose
// leading key fields never vary. run_store_bench.sh prints the ratios.
#include "data_folder.h"
#include "fastest_runs.h"
#include "race_rows.h"
#include "raw_race.h"
#include "raw_seek.h"

#include "store/engine.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using bench::benchRaceDef;
using bench::benchRaceRows;
using bench::kRaceName;
using bench::kRows;

using bench::removeDatabase;
using bench::subFolder;

void appendThroughStore(store::Table& table, std::int64_t count)
{
    std::vector<store::Value> values;
    for (std::int64_t row = 0; row < count; ++row)
        benchRaceRows().append(table, row, values);
}

double readRow(const store::Table& table)
{
    const std::string memNo = table.asString("MemNo");
    const double velocity = table.asFloat("Velocity");
    const std::string club = table.asString("ClubName");
    const auto position = table.asInteger("Position");
    return velocity + static_cast<double>(memNo.size() + club.size() + static_cast<std::size_t>(position));
}

// The filled race table through the store, built once (in one transaction, for speed).
std::string storeFixture()
{
    static const std::string folder = [] {
        const fs::path f = subFolder("store-fixture");
        store::Table table(f.string(), kRaceName);
        table.createTable(benchRaceDef());
        table.open();
        store::Transaction tx(table);
        appendThroughStore(table, kRows);
        tx.commit();
        return f.string();
    }();
    return folder;
}

std::string rawFixture()
{
    static const std::string path = [] {
        const std::string p = (subFolder("raw-fixture") / "race.sqlite").string();
        bench::RawRace raw(p, benchRaceDef());
        raw.createTable();
        raw.insertRows(benchRaceRows(), kRows);
        return p;
    }();
    return path;
}

// Every key once, in an order unrelated to the file's.
const std::vector<bench::RaceKey>& shuffledKeys()
{
    static const std::vector<bench::RaceKey> keys = [] {
        std::vector<bench::RaceKey> k;
        for (std::int64_t row = 0; row < kRows; ++row)
            k.push_back(bench::raceKey(row));
        std::shuffle(k.begin(), k.end(), std::mt19937(1899));
        return k;
    }();
    return keys;
}

void checkCount(benchmark::State& state, std::int64_t got)
{
    if (got != kRows)
        state.SkipWithError("not every row was seen");
}

void appendStore(benchmark::State& state)
{
    const std::string folder = subFolder("append-store").string();
    for (auto _ : state) {
        state.PauseTiming();
        store::Table table(folder, kRaceName);
        table.createTable(benchRaceDef());
        table.open();
        state.ResumeTiming();
        appendThroughStore(table, kRows);
        state.PauseTiming();
        checkCount(state, table.recordCount());
        table.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The raw append, each row committed alone as a post is, or (for reference) all
// rows in one transaction.
void appendRaw(benchmark::State& state, bool eachCommitted)
{
    const fs::path file = subFolder("append-raw") / "race.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(file);
        {
            bench::RawRace raw(file.string(), benchRaceDef());
            raw.createTable();
            state.ResumeTiming();
            if (eachCommitted)
                raw.insertRowsEachCommitted(benchRaceRows(), kRows);
            else
                raw.insertRows(benchRaceRows(), kRows);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void appendRawOneTransaction(benchmark::State& state)
{
    appendRaw(state, false);
}

void appendRawEachCommitted(benchmark::State& state)
{
    appendRaw(state, true);
}

void walkStore(benchmark::State& state)
{
    store::Table table(storeFixture(), kRaceName);
    table.open();
    table.setIndexName("Vel" + kRaceName);
    for (auto _ : state) {
        double checksum = 0;
        std::int64_t seen = 0;
        for (table.first(); !table.eof(); table.next()) {
            checksum += readRow(table);
            ++seen;
        }
        benchmark::DoNotOptimize(checksum);
        checkCount(state, seen);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void walkRaw(benchmark::State& state)
{
    bench::RawRace raw(rawFixture(), benchRaceDef());
    for (auto _ : state) {
        double checksum = 0;
        checkCount(state, raw.walkByVelocity(checksum));
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void findKeyStore(benchmark::State& state)
{
    store::Table table(storeFixture(), kRaceName);
    table.open();
    const auto& keys = shuffledKeys();
    for (auto _ : state) {
        double checksum = 0;
        std::int64_t found = 0;
        for (const auto& key : keys) {
            if (table.findKey({key[0], key[1], key[2], key[3]})) {
                checksum += readRow(table);
                ++found;
            }
        }
        benchmark::DoNotOptimize(checksum);
        checkCount(state, found);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void findKeyRaw(benchmark::State& state)
{
    bench::RawRace raw(rawFixture(), benchRaceDef());
    for (auto _ : state) {
        double checksum = 0;
        checkCount(state, raw.findEach(shuffledKeys(), checksum));
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One edit and post of one field: a write the user makes at a time.
void postStore(benchmark::State& state)
{
    const std::string folder = subFolder("post-store").string();
    store::Table table(folder, kRaceName);
    table.createTable(benchRaceDef());
    table.open();
    appendThroughStore(table, 1);
    table.first();
    double velocity = 1000;
    for (auto _ : state) {
        table.edit();
        table.setFloat("Velocity", velocity += 0.5);
        table.post();
    }
}

// One appended race row posted on its own, through the store and raw under both journals.
void appendOneStore(benchmark::State& state)
{
    const std::string folder = subFolder("append-one-store").string();
    store::Table table(folder, kRaceName);
    table.createTable(benchRaceDef());
    table.open();
    std::vector<store::Value> values;
    std::int64_t row = 0;
    for (auto _ : state)
        benchRaceRows().append(table, row++, values);
}

void appendOneRaw(benchmark::State& state)
{
    const auto journal = state.range(0) == 0 ? bench::Journal::Wal : bench::Journal::Rollback;
    const fs::path file = subFolder("append-one-raw") / (std::to_string(state.range(0)) + ".sqlite");
    removeDatabase(file);
    bench::RawRace raw(file.string(), benchRaceDef(), journal);
    raw.createTable();
    std::int64_t row = 0;
    for (auto _ : state)
        raw.insertOneRow(benchRaceRows(), row++);
}

constexpr std::int64_t kBirds = 20000;

// Every bird's key once, in an order unrelated to the file's.
const std::vector<bench::BirdKey>& shuffledBirds()
{
    static const std::vector<bench::BirdKey> keys = [] {
        std::vector<bench::BirdKey> k;
        for (std::int64_t row = 0; row < kBirds; ++row)
            k.push_back(bench::birdKey(row));
        std::shuffle(k.begin(), k.end(), std::mt19937(2025));
        return k;
    }();
    return keys;
}

std::string birdStoreFixture()
{
    static const std::string folder = [] {
        const fs::path f = subFolder("birds-store");
        store::TableDef birds{"Birds",
                              {{"Letters", store::FieldType::String, 10},
                               {"Year", store::FieldType::String, 4},
                               {"RingNo", store::FieldType::String, 8},
                               {"Colour", store::FieldType::String, 8}},
                              {}};
        store::IndexDef key;
        key.fields = "Letters;Year;RingNo";
        key.primary = true;
        birds.indexes.push_back(key);
        store::Table table(f.string(), "Birds");
        table.createTable(birds);
        table.open();
        store::Transaction tx(table);
        for (std::int64_t row = 0; row < kBirds; ++row) {
            const bench::BirdKey k = bench::birdKey(row);
            table.append();
            table.setString("Letters", k.letters);
            table.setString("Year", k.year);
            table.setString("RingNo", k.ringNo);
            table.setString("Colour", bench::birdColour(row));
            table.post();
        }
        tx.commit();
        return f.string();
    }();
    return folder;
}

void checkNexts(benchmark::State& state, std::int64_t seen)
{
    // Every bird but the last in key order has one after it.
    if (seen != kBirds - 1)
        state.SkipWithError("not every next row was read");
}

// Each find is followed by a next: the next row is sought past the whole key,
// not past its first field, which every row shares.
void findNextStore(benchmark::State& state)
{
    store::Table table(birdStoreFixture(), "Birds");
    table.open();
    for (auto _ : state) {
        std::size_t checksum = 0;
        std::int64_t seen = 0;
        for (const auto& key : shuffledBirds()) {
            if (!table.findKey({key.letters, key.year, key.ringNo}))
                continue;
            checksum += table.asString("Colour").size();
            table.next();
            if (!table.eof()) {
                checksum += table.asString("Colour").size();
                ++seen;
            }
        }
        benchmark::DoNotOptimize(checksum);
        checkNexts(state, seen);
    }
    state.SetItemsProcessed(state.iterations() * kBirds);
}

void findNextRaw(benchmark::State& state)
{
    bench::RawSeek raw((subFolder("birds-raw") / "birds.sqlite").string(), kBirds);
    for (auto _ : state) {
        std::size_t checksum = 0;
        checkNexts(state, raw.findThenNext(shuffledBirds(), checksum));
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kBirds);
}

// The large runs take one pass per repetition; the fastest of three is reported.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

// The reads wander more from pass to pass (the page cache they read through is
// shared with whatever else runs), so their fastest of nine is reported.
void reads(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 9, 1); }

}

BENCHMARK(appendStore)->Name("append/store")->Apply(large);
// A post is durable at once, so the fair baseline commits each row too; one
// transaction for all rows is the floor, reported beside it.
BENCHMARK(appendRawEachCommitted)->Name("append/raw")->Apply(large);
BENCHMARK(appendRawOneTransaction)->Name("append_batched/raw")->Apply(large);
BENCHMARK(walkStore)->Name("walk/store")->Apply(reads);
BENCHMARK(walkRaw)->Name("walk/raw")->Apply(reads);
BENCHMARK(findKeyStore)->Name("findkey/store")->Apply(reads);
BENCHMARK(findKeyRaw)->Name("findkey/raw")->Apply(reads);
BENCHMARK(findNextStore)->Name("findnext/store")->Apply(reads);
BENCHMARK(findNextRaw)->Name("findnext/raw")->Apply(reads);
BENCHMARK(postStore)->Name("post/store")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(appendOneStore)->Name("append_one/store")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(appendOneRaw)->Name("append_one/raw")->ArgName("rollback")->Arg(0)->Arg(1)->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
