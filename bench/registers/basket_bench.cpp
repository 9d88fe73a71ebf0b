// Basketing's table jobs against plain SQLite doing the same reads and writes, on
// a `BirdBasket` of 30 races of 5,000 birds (50 members of 100 birds each) and
// 200 hen and 200 cock baskets: basketing 5,000 birds for one more race (the
// duplicate check, the allotment with its posts, the append, a post each) and the
// basketing list of a member with 100 birds. run_registers_bench.sh prints the
// ratios.
#include "data_folder.h"
#include "dataset_names.h"
#include "fastest_runs.h"
#include "raw_basket.h"

#include "registers/basket_accept.h"
#include "registers/basketed_birds.h"
#include "store/table.h"

#include <benchmark/benchmark.h>


namespace {

using bench::expectCount;
using bench::memNo;
using bench::memberName;
using bench::raceName;
using bench::Tables;

// These give 150,000 basketed rows to start from, and 5,000 / 50 = 100 birds per member in each
// race.
constexpr int kRaces = 30;
constexpr int kRaceBirds = 5000;
constexpr int kMembers = 50;
constexpr int kBaskets = 200;
// Must differ from every name raceName gives for the dataset, since the clean-up deletes all rows
// of this race.
const std::string kBasketedRace = "Bench Race";
// The race and member listed must be spelt as raceName and memNo spell them, or the list finds
// none of the 100 rows expected.
const std::string kListRace = "Race 7";
const std::string kListMember = "M7";

// The birds basketed for the benchmark's race: a hen and a cock in turn, 100 per member.
std::vector<bench::RawBasketBird> benchBirds()
{
    // Bird 57 belongs to member index 7, has ring 200057 and is a cock. As 50 is even, a member's
    // birds are all of one sex. The rings start at 200000, clear of the dataset's 100000 to
    // 104999.
    std::vector<bench::RawBasketBird> birds;
    for (int i = 0; i < kRaceBirds; ++i)
        birds.push_back({memNo(i % kMembers), memberName(i % kMembers), std::to_string(200000 + i), i % 2 ? "C" : "H"});
    return birds;
}

const Tables& dataset()
{
    // Built once and shared: the store's folder is filled from it, and the raw side takes its
    // table list from it.
    static const Tables tables = [] {
        Tables t;
        for (int r = 0; r < kRaces; ++r)
            for (int i = 0; i < kRaceBirds; ++i) {
                // Bird 457 gets member index 7, ring 100457, sex "C", band "R457" and basket 1 +
                // 457 % 200 = 58. The same rings come back in every race, and each basket number
                // holds 25 birds per race.
                const int m = i % kMembers;
                t["BirdBasket"].push_back({{"RaceName", raceName(r)}, {"MemNo", memNo(m)},
                                           {"RingNo", std::to_string(100000 + i)}, {"Letters", "ZA"},
                                           {"Year", "2026"}, {"MemberName", memberName(m)}, {"Colour", "BB"},
                                           {"Sex", i % 2 ? "C" : "H"}, {"RaceBandNo", "R" + std::to_string(i)},
                                           {"BasketNo", std::to_string(1 + i % kBaskets)}, {"ClubNom", "A"},
                                           {"WorldNom", "NP X#1"}});
            }
        for (const char* table : {"HenBasketNumber", "CockBasketNumber"})
            for (int b = 1; b <= kBaskets; ++b)
                t[table].push_back({{"BasketNo", std::to_string(b)}});
        return t;
    }();
    return tables;
}

const std::string& storeFolder()
{
    // Filled at the first call only. Every later caller gets the same folder, so a benchmark that
    // adds rows has to take them out again.
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("basket-store");
        bench::fillTables(f, dataset());
        return f;
    }();
    return folder;
}

const bench::RawBasket& raw()
{
    static const bench::RawBasket basket = [] {
        bench::RawBasket b(bench::subFolder("basket-raw").string());
        // Calling storeFolder here makes sure the store's tables are written before they are
        // copied, whichever benchmark runs first.
        b.registers().copyTables(storeFolder(), dataset());
        // Copied by name because dataset() has no such table.
        b.registers().copyTable(storeFolder(), "BasketTemp");
        b.holdWindowTables();
        return b;
    }();
    return basket;
}

// The tables the basketing window holds open while it works.
struct WindowTables {
    store::Table basket{storeFolder(), "BirdBasket"};
    store::Table hens{storeFolder(), "HenBasketNumber"};
    store::Table cocks{storeFolder(), "CockBasketNumber"};
    WindowTables()
    {
        basket.open();
        hens.open();
        cocks.open();
    }
};

void removeBenchRace(store::Table& basket)
{
    store::Transaction unit(basket);
    basket.setIndexName("");
    // The loop has no step of its own: it relies on deleteRow leaving the table on the following
    // row, and ends at the first row of another race or at the end of the table.
    for (basket.findKey({kBasketedRace}); !basket.eof() && basket.asString("RaceName") == kBasketedRace;)
        basket.deleteRow();
    unit.commit();
}

void basketStore(benchmark::State& state)
{
    // Opened before the loop, so neither filling the folder nor opening these tables is timed.
    WindowTables tables;
    const auto birds = benchBirds();
    for (auto _ : state) {
        // Made anew in each iteration, so its set-up counts towards the time of basketing one
        // race.
        registers::BasketAcceptance acceptance(storeFolder());
        int basketed = 0;
        for (const auto& b : birds) {
            const registers::AcceptDraft draft{kBasketedRace, {b.memNo, b.name}, b.ringNo, "R" + b.ringNo,
                                               registers::BasketBird{b.ringNo, "ZA", "2026", b.sex, "BB"}};
            // Adds 1 for a bird accepted and 0 for any other result, so one refusal shows up in
            // the count below.
            basketed += acceptance.accept(draft).result == registers::AcceptResult::Basketed;
        }
        expectCount(state, basketed, kRaceBirds, "not every bird basketed");
        // The clean-up is left out of the time, and it must run in each iteration: the next one
        // posts the same birds for the same race again.
        state.PauseTiming();
        removeBenchRace(tables.basket);
        state.ResumeTiming();
    }
}

void basketRaw(benchmark::State& state)
{
    const auto birds = benchBirds();
    for (auto _ : state) {
        // Takes the same birds and is held to the same count as the store's run, so both are timed
        // on equal work.
        expectCount(state, raw().basket(kBasketedRace, birds), kRaceBirds, "not every bird basketed");
        state.PauseTiming();
        raw().removeRace(kBasketedRace);
        state.ResumeTiming();
    }
}

void listStore(benchmark::State& state)
{
    // Not used by name in the loop; it keeps the three tables open while the lists are filled.
    WindowTables tables;
    for (auto _ : state)
        expectCount(state, registers::fillBasketList(storeFolder(), kListRace, kListMember), kRaceBirds / kMembers,
                    "rows missing");
}

void listRaw(benchmark::State& state)
{
    // Builds the raw copy, if no earlier benchmark has, before timing starts.
    raw();
    for (auto _ : state)
        expectCount(state, raw().basketList(kListRace, kListMember), kRaceBirds / kMembers, "rows missing");
}

void bigRuns(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

void smallRuns(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 50); }

}

// Each job is registered as a store and raw pair with the same run settings, so the two times can
// be compared; change the settings of both together.
BENCHMARK(basketStore)->Name("basketing/store")->Apply(bigRuns);
BENCHMARK(basketRaw)->Name("basketing/raw")->Apply(bigRuns);
BENCHMARK(listStore)->Name("basket_list/store")->Apply(smallRuns);
BENCHMARK(listRaw)->Name("basket_list/raw")->Apply(smallRuns);

BENCHMARK_MAIN();
