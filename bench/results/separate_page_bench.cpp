// A club's separate page built headless with progressive pools, normal pools and
// nominations all printed apart: a 20,000-bird race of 500 members with 8
// progressive stakes, 6 normal pools and 10 nominations (an average of nominated
// birds and one of clocked birds among them), each bird in one progressive pool,
// one normal pool and one nomination; against the same reads and writes straight
// against SQLite; and the page at a quarter of the birds, for its growth. The
// balances the page pays from are put back with the timing paused.
// run_results_bench.sh prints the ratio and the growth.
#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_separate_page.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "results/separate_page.h"
#include "results/result_sheet.h"
#include "store/engine.h"
#include "store/table.h"
#include "store/text_format.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kBirds = 20000;
constexpr int kBirdsPerMember = 40;
constexpr int kStakes = 8;
constexpr int kNormalPools = 6;
constexpr int kPlainNominations = 8;
constexpr double kBalance = 400;
const std::string kRace = "Bench Race";

// Money as each side writes it: the store takes an amount, the raw file the
// whole ten-thousandths the store keeps.
store::Value money(double amount, bool raw)
{
    return raw ? store::Value(static_cast<std::int64_t>(amount * 10000)) : store::Value(amount);
}

std::string poolName(int pool) { return std::string(1, static_cast<char>('A' + pool)); }
std::string plainName(int n) { return "N" + std::to_string(n + 1); }

std::map<std::string, std::vector<store::FieldValues>> pageTables(int birds, bool raw)
{
    std::map<std::string, std::vector<store::FieldValues>> t;
    t["FixList"] = {{{"OrgName", "Bench Club"}, {"RaceSec", "Secretary"}, {"SecTel", "555 0100"}}};
    t["RaceMap1"] = {{{"RaceName", kRace}, {"RaceType", "Old Birds"}, {"Flown", "Y"},
                      {"Members", std::int64_t{birds / kBirdsPerMember}}, {"Pigeons", std::int64_t{birds}},
                      {"Weather", "Clear"}, {"Wind", "Calm"}}};
    for (int s = 0; s < kStakes; ++s)
        t["ClubProgPools1"].push_back({{"RaceName", kRace}, {"PoolAmount", money(10.0 * (s + 1), raw)},
                                       {"Payout", money(5, raw)}, {"PayoutBal", money(kBalance, raw)},
                                       {"PrizeMoney", money(2000, raw)}});
    for (int p = 0; p < kNormalPools; ++p)
        t["ClubNormalPools1"].push_back({{"RaceName", kRace}, {"Name", poolName(p)}, {"Total", money(500, raw)},
                                         {"P1st", std::int64_t{50}}, {"P2nd", std::int64_t{30}},
                                         {"P3rd", std::int64_t{20}}});
    const auto nomination = [&](const std::string& name, const char* type) {
        t["Nominations"].push_back({{"RaceName", kRace}, {"NomName", name}, {"NomsType", type},
                                    {"NomsLevel", "Club"}, {"Total", money(100, raw)}, {"P1st", std::int64_t{40}},
                                    {"P2nd", std::int64_t{30}}, {"P3rd", std::int64_t{20}}, {"P4th", std::int64_t{10}}});
    };
    for (int n = 0; n < kPlainNominations; ++n)
        nomination(plainName(n), "Normal Nomination");
    nomination("AVN", "Average 1st 2 birds Nominated");
    nomination("AVC", "Average 1st 2 birds Clocked");
    std::vector<store::FieldValues>& race = t[kRace];
    for (int r = 0; r < birds; ++r) {
        // One stake, one normal pool and one of the nominations that take entries.
        const int nom = r % (kPlainNominations + 1);
        const std::string entries = "PP" + std::to_string(10 * (r % kStakes + 1)) + "#1NP" +
                                    poolName(r % kNormalPools) + "#1" +
                                    (nom < kPlainNominations ? plainName(nom) : std::string("AVN")) + "#1";
        const int member = r % (birds / kBirdsPerMember);
        race.push_back({{"MemNo", std::to_string(1000 + member)}, {"Letters", "ZA"}, {"Year", "2026"},
                        {"RingNo", std::to_string(100000 + r)}, {"MemberName", "Member " + std::to_string(member)},
                        {"Velocity", 1600 - r * 0.01}, {"Distance", 300.5}, {"BirdColour", "Blue"},
                        {"BirdSex", "C"}, {"BirdsShipped", std::int64_t{kBirdsPerMember}}, {"ClockVar", std::int64_t{0}},
                        {"BirdClockTime", 0.4 + r * 1e-6}, {"ReleaseDateTime", 46174.3}, {"ReleaseDate", 46174.0},
                        {"ReleaseTime", 0.3}, {"OrgName", "Bench Club"}, {"ClubName", "Bench Club"},
                        {"Position", std::int64_t{r + 1}}, {"ClubNom", entries}});
    }
    return t;
}

const std::string& storeFolder(int birds)
{
    static std::map<int, std::string> made;
    std::string& folder = made[birds];
    if (!folder.empty())
        return folder;
    const std::string f = bench::subFolder("store-page-" + std::to_string(birds)).string();
    catalogue::createCatalogueTables(f, {race::Level::Club, 1, 2026});
    store::Table(f, kRace).createTable(catalogue::raceFileDef(kRace, race::Level::Club));
    bench::Tables tables;
    for (auto& [table, rows] : pageTables(birds, false))
        tables[table] = std::move(rows);
    bench::fillTables(f, tables);
    store::engine().closeAll();
    return folder = f;
}

// The balances back as they were before the page paid from them.
void restoreBalances(const std::string& folder)
{
    store::Table pools(folder, "ClubProgPools1");
    pools.open();
    store::Transaction unit(pools);
    for (pools.first(); !pools.eof(); pools.next()) {
        pools.edit();
        pools.setMoney("PayoutBal", static_cast<store::Money>(kBalance * 10000));
        pools.post();
    }
    unit.commit();
}

// The engine's sheet of each size, as the baseline's sheetLines() spells it.
std::map<int, std::vector<std::string>>& storeLines()
{
    static std::map<int, std::vector<std::string>> lines;
    return lines;
}

void pageStore(benchmark::State& state, int birds)
{
    const std::string& folder = storeFolder(birds);
    results::SeparatePageRequest request;
    request.database = folder;
    request.raceName = kRace;
    request.level = race::Level::Club;
    request.progressivePools = request.normalPools = request.nominations = race::PrintMode::Apart;
    for (auto _ : state) {
        state.PauseTiming();
        restoreBalances(folder);
        state.ResumeTiming();
        benchmark::DoNotOptimize(results::buildSeparatePage(request).releaseTime);
    }
    store::Table sheet(folder, results::resultSheetTable);
    sheet.open();
    std::vector<std::string>& lines = storeLines()[birds];
    lines.clear();
    for (sheet.first(); !sheet.eof(); sheet.next())
        lines.push_back(sheet.asString("MemberName") + "|" + sheet.asString("Position") + "|" +
                        sheet.asString("Velocity") + "|" +
                        (sheet.isNull("ClubEfficient") ? std::string()
                                                       : store::formatFloat(sheet.asFloat("ClubEfficient"))));
}

void pageRaw(benchmark::State& state, int birds)
{
    static std::map<int, std::unique_ptr<bench::RawSeparatePage>> made;
    auto& raw = made[birds];
    if (!raw) {
        raw = std::make_unique<bench::RawSeparatePage>(bench::subFolder("raw-page-" + std::to_string(birds)).string());
        raw->createTables(kRace, pageTables(birds, true));
    }
    for (auto _ : state) {
        state.PauseTiming();
        raw->resetBalances(static_cast<store::Money>(kBalance * 10000));
        state.ResumeTiming();
        benchmark::DoNotOptimize(raw->buildPage(kRace));
    }
    // Once the engine has run too, both sheets must read the same.
    const auto engine = storeLines().find(birds);
    if (engine != storeLines().end() && engine->second != raw->sheetLines())
        state.SkipWithError("the baseline wrote another sheet");
}

void passes(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 1); }

}

BENCHMARK_CAPTURE(pageStore, full, kBirds)->Name("separate_page/store")->Apply(passes);
BENCHMARK_CAPTURE(pageRaw, full, kBirds)->Name("separate_page/raw")->Apply(passes);
// A quarter of the birds: the time must fall to a quarter with it.
BENCHMARK_CAPTURE(pageStore, quarter, kBirds / 4)->Name("separate_page_quarter/store")->Apply(passes);

BENCHMARK_MAIN();
