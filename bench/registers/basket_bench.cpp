// Basketing's table jobs against plain SQLite doing the same reads and writes, on
// a `BirdBasket` of 30 races of 5,000 birds (50 members of 100 birds each) and
// 200 hen and 200 cock baskets: basketing 5,000 birds for one more race (the
// duplicate check, the allotment with its posts, the append, a post each) and the
// basketing list of a member with 100 birds. run_registers_bench.sh prints the
// ratios.
#include "raw_basket.h"

#include "catalogue/catalogue.h"
#include "data_folder.h"
#include "registers/basket_accept.h"
#include "registers/basketed_birds.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::pair<std::string, store::Value>>;
using Rows = std::vector<Row>;

constexpr int kRaces = 30;
constexpr int kRaceBirds = 5000;
constexpr int kMembers = 50;
constexpr int kBaskets = 200;
const std::string kBasketedRace = "Bench Race";
const std::string kListRace = "Race 7";
const std::string kListMember = "M7";

std::string memNo(int m) { return "M" + std::to_string(m); }
std::string memberName(int m) { return "Fancier " + std::to_string(m); }
std::string raceName(int r) { return "Race " + std::to_string(r); }

// The birds basketed for the benchmark's race: a hen and a cock in turn, 100 per member.
std::vector<bench::RawBasketBird> benchBirds()
{
    std::vector<bench::RawBasketBird> birds;
    for (int i = 0; i < kRaceBirds; ++i)
        birds.push_back({memNo(i % kMembers), memberName(i % kMembers), std::to_string(200000 + i), i % 2 ? "C" : "H"});
    return birds;
}

const std::map<std::string, Rows>& dataset()
{
    static const std::map<std::string, Rows> tables = [] {
        std::map<std::string, Rows> t;
        for (int r = 0; r < kRaces; ++r)
            for (int i = 0; i < kRaceBirds; ++i) {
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
    static const std::string folder = [] {
        const fs::path f = bench::subFolder("basket-store");
        store::Table filesData;
        catalogue::applyTableCatalogue(f.string(), {race::Level::Club, 1, 2026}, filesData);
        filesData.close();
        for (const auto& [name, rows] : dataset()) {
            store::Table table(f.string(), name);
            table.open();
            store::Transaction unit(table);
            for (const auto& row : rows) {
                table.append();
                for (const auto& [field, value] : row)
                    table.setValue(field, value);
                table.post();
            }
            unit.commit();
        }
        return f.string();
    }();
    return folder;
}

const bench::RawBasket& raw()
{
    static const bench::RawBasket basket = [] {
        const fs::path f = bench::subFolder("basket-raw");
        bench::RawBasket b(f.string());
        for (const char* name : {"BirdBasket", "BasketTemp", "HenBasketNumber", "CockBasketNumber"}) {
            store::Table layout(storeFolder(), name);
            layout.open();
            bench::RawFile file(b.registers().path(name));
            file.create(layout.definition());
            if (const auto rows = dataset().find(name); rows != dataset().end())
                file.insert(rows->second);
        }
        return b;
    }();
    return basket;
}

void expect(benchmark::State& state, int got, int want, const char* what)
{
    if (got != want)
        state.SkipWithError(what);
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
    for (basket.findKey({kBasketedRace}); !basket.eof() && basket.asString("RaceName") == kBasketedRace;)
        basket.deleteRow();
    unit.commit();
}

void basketStore(benchmark::State& state)
{
    WindowTables tables;
    const auto birds = benchBirds();
    for (auto _ : state) {
        registers::BasketAcceptance acceptance(storeFolder());
        int basketed = 0;
        for (const auto& b : birds) {
            const registers::AcceptDraft draft{kBasketedRace, {b.memNo, b.name}, b.ringNo, "R" + b.ringNo,
                                               registers::BasketBird{b.ringNo, "ZA", "2026", b.sex, "BB"}};
            basketed += acceptance.accept(draft).result == registers::AcceptResult::Basketed;
        }
        expect(state, basketed, kRaceBirds, "not every bird basketed");
        state.PauseTiming();
        removeBenchRace(tables.basket);
        state.ResumeTiming();
    }
}

void basketRaw(benchmark::State& state)
{
    const auto birds = benchBirds();
    for (auto _ : state) {
        expect(state, raw().basket(kBasketedRace, birds), kRaceBirds, "not every bird basketed");
        state.PauseTiming();
        bench::RawFile(raw().registers().path("BirdBasket"))
            .exec("DELETE FROM data WHERE \"RaceName\" = '" + kBasketedRace + "'");
        state.ResumeTiming();
    }
}

void listStore(benchmark::State& state)
{
    WindowTables tables;
    for (auto _ : state)
        expect(state, registers::fillBasketList(storeFolder(), kListRace, kListMember), kRaceBirds / kMembers,
               "rows missing");
}

void listRaw(benchmark::State& state)
{
    raw();
    for (auto _ : state)
        expect(state, raw().basketList(kListRace, kListMember), kRaceBirds / kMembers, "rows missing");
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void bigRuns(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true)
        ->UseRealTime()->Unit(benchmark::kMillisecond);
}

void smallRuns(benchmark::internal::Benchmark* b)
{
    b->Iterations(50)->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true)
        ->UseRealTime()->Unit(benchmark::kMillisecond);
}

}

BENCHMARK(basketStore)->Name("basketing/store")->Apply(bigRuns);
BENCHMARK(basketRaw)->Name("basketing/raw")->Apply(bigRuns);
BENCHMARK(listStore)->Name("basket_list/store")->Apply(smallRuns);
BENCHMARK(listRaw)->Name("basket_list/raw")->Apply(smallRuns);

BENCHMARK_MAIN();
