// The scheme results window's builds at a club of 30 flown races and 2,000
// members: (a) the points sheet over 60,000 points rows, with a race list (whole
// numbers) and without one (real values); (b) the averages list of a one-bird
// scheme of 2,000 members; (c) a UPR ace list over 60,000 rows. Each against the
// same reads and writes straight against SQLite; run_scheme_results_bench.sh
// prints the ratios.
#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_scheme_results.h"

#include "schemes/points_sheet.h"
#include "schemes/ranked_lists.h"
#include "schemes/upr_lists.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

namespace {

// With 2,000 members this gives 60,000 rows for each scheme, and 240,000 in MainPointsRecord1 for
// the four schemes together.
constexpr int kRaces = 30;
constexpr int kMembers = 2000;
// This scheme alone gets rows in SchemeRaces. The next one has none, and that difference is what
// sends the sheet down its other path.
const std::string listedScheme = "Listed Points";
const std::string normalScheme = "Normal Points";
const std::string averageScheme = "Averages";
const std::string aceScheme = "Aces";
const char* const aceSub = "OldMidAce";

std::string raceName(int r) { return "Race " + std::to_string(100 + r); }
// Five digits for every member, so the numbers sort alike as text and as numbers.
std::string memNo(int m) { return std::to_string(10000 + m); }

bench::Tables season()
{
    bench::Tables t;
    for (int r = 0; r < kRaces; ++r) {
        // Every race is flown and of the normal type, so the scheme without a race list also finds
        // all 30. The dates rise by one a race and so are all different.
        t["RaceMap1"].push_back({{"RaceName", raceName(r)},
                                 {"RaceType", "Normal Program Races"},
                                 {"Flown", "Y"},
                                 {"RaceDate", 46000.0 + r}});
        t["SchemeRaces"].push_back({{"SchemeName", listedScheme}, {"RaceName", raceName(r)}});
    }
    for (int m = 0; m < kMembers; ++m) {
        t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", "Member " + memNo(m)}, {"OrgName", "Kestrels"}});
        // Every tenth member has "N" in Part, 200 in all. The averages check still expects every
        // member on the list.
        t["SchemeMembers"].push_back({{"SchemeName", averageScheme},
                                      {"MemNo", memNo(m)},
                                      {"MemberName", "Member " + memNo(m)},
                                      {"Part", m % 10 == 0 ? "N" : "Y"}});
        for (int r = 0; r < kRaces; ++r) {
            // Spreads the points over 0 to 99 in a repeatable way: member 20 in race 5 gives 140 +
            // 65 = 205, so 5 points.
            const std::int64_t points = (m * 7 + r * 13) % 100;
            for (const std::string& scheme : {listedScheme, normalScheme})
                t["MainPointsRecord1"].push_back({{"MemNo", memNo(m)}, {"RaceName", raceName(r)},
                                                  {"SchemeName", scheme}, {"SchemeSubName", std::string()},
                                                  {"MemberName", "Member " + memNo(m)}, {"Points", points},
                                                  {"OrgName", "Kestrels"}});
            // The averages scheme has Distance and NomNumber in place of Points. Both vary by
            // member: member 10 in race 2 has 18,000,010 and 15012.
            t["MainPointsRecord1"].push_back({{"MemNo", memNo(m)}, {"RaceName", raceName(r)},
                                              {"SchemeName", averageScheme}, {"SchemeSubName", std::string()},
                                              {"MemberName", "Member " + memNo(m)},
                                              {"Distance", 300.0 * 60000 + m}, {"NomNumber", std::int64_t{15000 + m + r}},
                                              {"OrgName", "Kestrels"}});
            // Odd members get "C" and even ones "H", 1,000 of each. The rates lie between 1 and
            // 50, while Distance is 400 on every row, so any average of it is 400 and clears the
            // 322 that aceRaw asks for.
            t["MainPointsRecord1"].push_back({{"MemNo", memNo(m)}, {"RaceName", raceName(r)},
                                              {"SchemeName", aceScheme}, {"SchemeSubName", std::string(aceSub)},
                                              {"MemberName", "Member " + memNo(m)}, {"BirdSex", m % 2 ? "C" : "H"},
                                              {"UniRates", 1.0 + (m * 3 + r) % 50}, {"Distance", 400.0},
                                              {"OrgName", "Kestrels"}});
        }
    }
    return t;
}

// One copy of the rows fills both clubs, so the two sides are sure to start from the same data.
const bench::Tables& seasonRows()
{
    static const bench::Tables rows = season();
    return rows;
}

// Filled once and not again between rounds, so a build must leave the season's rows alone and
// replace its own earlier list rather than add to it.
const std::string& storeClub()
{
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("store-results");
        bench::fillTables(f, seasonRows());
        return f;
    }();
    return folder;
}

// Kept until the process ends and filled once, under the same condition as the store's folder.
bench::RawSchemeResults& rawClub()
{
    static bench::RawSchemeResults* raw = [] {
        auto* club = new bench::RawSchemeResults((bench::dataFolder() / "raw-results").string());
        club->create();
        club->fill(seasonRows());
        return club;
    }();
    return *raw;
}

// The season has no SchemeRegister rows, so the builders get their scheme from this row alone.
// Only the name and the bird setting differ between the benchmarks.
schemes::SchemeRow schemeRow(const std::string& name, const std::string& bird)
{
    schemes::SchemeRow row;
    row.name = name;
    row.award = "Points";
    row.bird = bird;
    row.member = "All";
    row.pointBasis = "FirstN";
    return row;
}

void sheetStore(benchmark::State& state, const std::string& scheme)
{
    const std::string& folder = storeClub();
    for (auto _ : state)
        schemes::buildPointsSheet(folder, schemeRow(scheme, "All"), schemes::SheetForm::Full);
    // One row for each member. Rows piling up over the rounds would show here as a multiple of
    // 2,000.
    bench::expectCount(state, static_cast<int>(bench::tableRows(folder, "PointTemp3")), kMembers, "sheet rows");
}

void sheetRaw(benchmark::State& state, const std::string& scheme)
{
    bench::RawSchemeResults& raw = rawClub();
    for (auto _ : state)
        raw.pointsSheet(scheme);
    bench::expectCount(state, static_cast<int>(raw.rows("PointTemp3")), kMembers, "sheet rows");
}

void averagesStore(benchmark::State& state)
{
    const std::string& folder = storeClub();
    for (auto _ : state)
        schemes::buildAverageList(folder, schemeRow(averageScheme, "Best1"));
    // The list holds one row more than there are members, so 2,001, and the raw side is held to
    // the same number.
    bench::expectCount(state, static_cast<int>(bench::tableRows(folder, "BestTemp1")), kMembers + 1, "list rows");
}

void averagesRaw(benchmark::State& state)
{
    bench::RawSchemeResults& raw = rawClub();
    for (auto _ : state)
        raw.averages(averageScheme);
    bench::expectCount(state, static_cast<int>(raw.rows("BestTemp1")), kMembers + 1, "list rows");
}

void aceStore(benchmark::State& state)
{
    const std::string& folder = storeClub();
    // Looked up before the loop, so the search for the category is not part of the time.
    const schemes::UprCategory* category = schemes::findUprCategory("Ace", "Old Bird Middle Distance");
    std::int64_t listed = 0;
    for (auto _ : state)
        listed = schemes::buildUprList(folder, aceScheme, *category, "C");
    // Takes the count the last build returned, whereas the raw side counts the rows of the list
    // itself. Half the members have the sex asked for, so both expect 1,000.
    bench::expectCount(state, static_cast<int>(listed), kMembers / 2, "listed members");
}

void aceRaw(benchmark::State& state)
{
    bench::RawSchemeResults& raw = rawClub();
    // The number of races and the minimum are given by hand here, while the store side takes its
    // rules from the category. They have to agree, or the two sides would do different work.
    for (auto _ : state)
        raw.aceList(aceScheme, aceSub, 4, 322, "C");
    bench::expectCount(state, static_cast<int>(raw.rows("PointTemp")), kMembers / 2, "listed members");
}

void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

}

// The scheme name is all that separates the integer pair from the float pair below; the functions
// are the same.
BENCHMARK_CAPTURE(sheetStore, listed, listedScheme)->Name("points_sheet_integer/store")->Apply(large);
BENCHMARK_CAPTURE(sheetRaw, listed, listedScheme)->Name("points_sheet_integer/raw")->Apply(large);
BENCHMARK_CAPTURE(sheetStore, normal, normalScheme)->Name("points_sheet_float/store")->Apply(large);
BENCHMARK_CAPTURE(sheetRaw, normal, normalScheme)->Name("points_sheet_float/raw")->Apply(large);
BENCHMARK(averagesStore)->Name("averages_list/store")->Apply(large);
BENCHMARK(averagesRaw)->Name("averages_list/raw")->Apply(large);
// The ace runs write their own list and read rows under a different scheme name, so they do not
// depend on the benchmarks registered before them.
BENCHMARK(aceStore)->Name("upr_ace_list/store")->Apply(large);
BENCHMARK(aceRaw)->Name("upr_ace_list/raw")->Apply(large);

BENCHMARK_MAIN();
