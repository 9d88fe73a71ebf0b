// The scheme window's list work at a club of 80 races and 2,000 members: (a)
// deleting a scheme with 150,000 points rows and full lists; (b) the one-bird
// averages scheme's lists over every race and member; (c) saving a group of 2,000
// members and applying it to another scheme. Each against the same reads and
// writes straight against SQLite; run_scheme_lists_bench.sh prints the ratios.
#include "club_tables.h"
#include "data_folder.h"
#include "fastest_runs.h"
#include "raw_scheme_lists.h"

#include "schemes/saved_groups.h"
#include "schemes/scheme_definition.h"
#include "schemes/scheme_deletion.h"
#include "store/table.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRaces = 80;
constexpr int kMembers = 2000;
// More than 80 x 1,875 pairs are not needed: 150,000 rows fill exactly that many, so 1,875 of the
// 2,000 members have a row in every race.
constexpr int kPoints = 150000;
const std::string scheme = "Club Champion";

// Numbers start at 100 and run to 179, so the names have equal length and sort as text in the same
// order as by number.
bench::Rows programme()
{
    bench::Rows rows;
    for (int r = 0; r < kRaces; ++r)
        rows.push_back({{"RaceName", "Race " + std::to_string(100 + r)}, {"RaceType", "Old Birds"}});
    return rows;
}

// Member numbers run from 10000 to 11999. They are text, and their equal length keeps text order
// and number order the same.
bench::Rows members()
{
    bench::Rows rows;
    for (int m = 0; m < kMembers; ++m)
        rows.push_back({{"MemNo", std::to_string(10000 + m)}, {"MemberName", "Member " + std::to_string(m)}});
    return rows;
}

// Every list and result of the scheme, full.
bench::Tables fullScheme()
{
    // The lists come to 4,232 rows beside the 150,000 of points, so a deletion is mostly the cost
    // of clearing MainPointsRecord1.
    bench::Tables t;
    t["SchemeRegister"] = {{{"SchemeName", scheme}, {"Race", "Selected"}, {"Member", "SelectS"}}};
    for (int r = 0; r < kRaces; ++r)
        t["SchemeRaces"].push_back({{"SchemeName", scheme}, {"RaceName", "Race " + std::to_string(100 + r)}});
    for (int m = 0; m < kMembers; ++m) {
        const std::string memNo = std::to_string(10000 + m);
        t["SchemeMembers"].push_back({{"SchemeName", scheme}, {"MemNo", memNo}, {"MemberName", "Member " + memNo}});
        t["SchemeBirds"].push_back({{"SchemeName", scheme}, {"MemberName", "Member " + memNo}, {"RingNo", memNo}});
    }
    for (int n = 1; n <= 50; ++n)
        t["SchemeSecondList"].push_back({{"SchemeName", scheme}, {"Number", std::int64_t{n}}, {"Points", std::int64_t{n}}});
    for (int n = 1; n <= 101; ++n)
        t["SchemesSpecialList"].push_back(
            {{"SchemeName", scheme}, {"Number", std::int64_t{n}}, {"Points", std::int64_t{n}}});
    // The race turns with every row and the member with every 80th: row 0 is race 100 of member
    // 10000, row 81 is race 101 of member 10001. No pair of race and member comes twice.
    for (int i = 0; i < kPoints; ++i)
        t["MainPointsRecord1"].push_back({{"SchemeName", scheme},
                                          {"RaceName", "Race " + std::to_string(100 + i % kRaces)},
                                          {"MemNo", std::to_string(10000 + i / kRaces % kMembers)},
                                          {"Points", std::int64_t{i % 50}}});
    return t;
}

// The folder is made on the first call and shared by the store benchmarks after that. It starts
// with just the programme and the members, so each benchmark has to set up the scheme tables it
// needs.
const std::string& storeClub()
{
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("store-lists");
        bench::fillTables(f, {{"RaceMap1", programme()}, {"MembersList1", members()}});
        return f;
    }();
    return folder;
}

// The raw side gets the same two tables as the store side. The object is held by a pointer that is
// not freed, so it stays usable until the process ends.
bench::RawSchemeLists& rawClub()
{
    static bench::RawSchemeLists* raw = [] {
        auto* club = new bench::RawSchemeLists((bench::dataFolder() / "raw-lists").string());
        club->create();
        club->fill({{"RaceMap1", programme()}, {"MembersList1", members()}});
        return club;
    }();
    return *raw;
}

void deleteStore(benchmark::State& state)
{
    const std::string& folder = storeClub();
    // Built once, before the loop starts the clock, and used again if the benchmark is called
    // several times.
    static const bench::Tables rows = fullScheme();
    for (auto _ : state) {
        state.PauseTiming();
        // Nothing empties the tables here: each round counts on the deletion before it having
        // taken all the scheme's rows.
        bench::fillTables(folder, rows);
        state.ResumeTiming();
        schemes::deleteScheme(folder, scheme);
    }
    // Looks at the largest table and one of the lists after the last round. The count covers all
    // schemes, so rows of another scheme in SchemeMembers would trip it too.
    if (bench::tableRows(folder, "MainPointsRecord1") != 0 || bench::tableRows(folder, "SchemeMembers") != 0)
        state.SkipWithError("the scheme stayed");
}

void deleteRaw(benchmark::State& state)
{
    bench::RawSchemeLists& raw = rawClub();
    static const bench::Tables rows = fullScheme();
    for (auto _ : state) {
        state.PauseTiming();
        raw.fill(rows);
        state.ResumeTiming();
        raw.deleteScheme(scheme);
    }
    // The same check as on the store side, so neither side can look fast by leaving rows behind.
    if (raw.rows("MainPointsRecord1") != 0 || raw.rows("SchemeMembers") != 0)
        state.SkipWithError("the scheme stayed");
}

void averagesStore(benchmark::State& state)
{
    const std::string& folder = storeClub();
    for (auto _ : state) {
        state.PauseTiming();
        // The lists must be empty before each round, or the rows of the round before would still
        // be there and the counts at the end would prove nothing.
        for (const char* table : {"SchemeRegister", "SchemeRaces", "SchemeMembers"})
            store::Table(folder, table).emptyTable();
        bench::fillTables(folder, {{"SchemeRegister", {{{"SchemeName", scheme}, {"Race", "All"}}}}});
        // The definition is made after the register row is written and set up while the clock is
        // stopped, so the timed part begins with the choice of the averages option.
        schemes::SchemeDefinition definition(folder);
        definition.setNewSchemeName(scheme);
        definition.enterRaces();
        state.ResumeTiming();
        definition.choose(schemes::Option::OneBirdAverages);
    }
    // Exact counts, so a missing race or member fails as surely as one entered twice.
    if (bench::tableRows(folder, "SchemeRaces") != kRaces || bench::tableRows(folder, "SchemeMembers") != kMembers)
        state.SkipWithError("the lists are not whole");
}

void averagesRaw(benchmark::State& state)
{
    bench::RawSchemeLists& raw = rawClub();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* table : {"SchemeRegister", "SchemeRaces", "SchemeMembers"})
            raw.empty(table);
        raw.fill({{"SchemeRegister", {{{"SchemeName", scheme}, {"Race", "All"}}}}});
        state.ResumeTiming();
        // One call stands for the whole effect of the option on the store side: 80 race rows and
        // 2,000 member rows.
        raw.addAllRacesAndMembers(scheme);
    }
    if (raw.rows("SchemeRaces") != kRaces || raw.rows("SchemeMembers") != kMembers)
        state.SkipWithError("the lists are not whole");
}

// Only the member list, since a group is saved from that one list; the other tables of a full
// scheme would add setup time and nothing else.
bench::Tables schemeMembers()
{
    bench::Tables t;
    for (int m = 0; m < kMembers; ++m) {
        const std::string memNo = std::to_string(10000 + m);
        t["SchemeMembers"].push_back({{"SchemeName", scheme}, {"MemNo", memNo}, {"MemberName", "Member " + memNo}});
    }
    return t;
}

void groupsStore(benchmark::State& state)
{
    const std::string& folder = storeClub();
    static const bench::Tables rows = schemeMembers();
    for (auto _ : state) {
        state.PauseTiming();
        // The group tables are emptied as well as the list, so "Seniors" is saved as a new group
        // in every round and "Juniors" starts without members.
        for (const char* table : {"SchemeMembers", "SchemeGroups", "GroupDetail"})
            store::Table(folder, table).emptyTable();
        bench::fillTables(folder, rows);
        state.ResumeTiming();
        schemes::saveGroup(folder, scheme, schemes::ListKind::MemberName, "Seniors");
        // Runs after the save because it reads the group just written, and gives its members to a
        // scheme that had none.
        schemes::applyGroup(folder, "Juniors", schemes::ListKind::MemberName, "Seniors");
    }
    // The 2,000 rows of the first scheme stay and "Juniors" gains 2,000, which makes 4,000.
    if (bench::tableRows(folder, "SchemeMembers") != 2 * kMembers)
        state.SkipWithError("the group was not applied");
}

void groupsRaw(benchmark::State& state)
{
    bench::RawSchemeLists& raw = rawClub();
    static const bench::Tables rows = schemeMembers();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* table : {"SchemeMembers", "SchemeGroups", "GroupDetail"})
            raw.empty(table);
        raw.fill(rows);
        state.ResumeTiming();
        raw.saveGroup(scheme, "Seniors");
        raw.applyGroup("Juniors", "Seniors");
    }
    if (raw.rows("SchemeMembers") != 2 * kMembers)
        state.SkipWithError("the group was not applied");
}

// Both sides of each pair take their run settings from here, so a change reaches them together and
// the ratios stay comparable.
void large(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 3, 1); }

}

// Benchmarks run in the order they are registered. The deletions come before the group runs, which
// leave "Juniors" rows in SchemeMembers that the deletion check would count.
BENCHMARK(deleteStore)->Name("delete_scheme/store")->Apply(large);
BENCHMARK(deleteRaw)->Name("delete_scheme/raw")->Apply(large);
BENCHMARK(averagesStore)->Name("one_bird_averages/store")->Apply(large);
BENCHMARK(averagesRaw)->Name("one_bird_averages/raw")->Apply(large);
BENCHMARK(groupsStore)->Name("member_group/store")->Apply(large);
BENCHMARK(groupsRaw)->Name("member_group/raw")->Apply(large);

BENCHMARK_MAIN();
