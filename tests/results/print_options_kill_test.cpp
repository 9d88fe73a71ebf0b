// The print options' jobs killed at any moment: the preparation of a race, its
// "Effect Changes Made" with the league step, and the places and date a print
// stores, with the birds timed and numbered again from the moved release, leave
// every table they write as before or as after, never some of each.
// `ClubTemp` and `SchemeTemp` are re-created empty by every opening, so only the
// tables that outlive the program are compared.
#include "results_fixture.h"

#include "killed_job.h"
#include "table_rows.h"
#include "league/league_tables.h"
#include "results/member_bird_totals.h"
#include "results/print_dispatch.h"
#include "results/race_preparation.h"
#include "store/table.h"

namespace {

class PrintOptionsKillTest : public ResultsTest {
protected:
    // Birds of the clubs in turn, fastest first, with the totals each club's rows carry.
    std::vector<Bird> birds(int count, const std::vector<std::string>& clubs, std::int64_t members,
                            std::int64_t pigeons) const
    {
        std::vector<Bird> out;
        for (int n = 0; n < count; ++n)
            out.push_back({std::to_string(n + 1), "R" + std::to_string(n), 1500.0 - n,
                           clubs[static_cast<std::size_t>(n) % clubs.size()], members, pigeons,
                           n % 2 ? 250.0 : 450.0});
        return out;
    }
    // Rows the preparation deletes: a first row without a member name, a ring without its year.
    void addRowsThatGo()
    {
        addRow("Race", {{"MemNo", "00"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "B1"}});
        addRow("Race", {{"MemNo", "5"}, {"Letters", "ZA"}, {"Year", ""}, {"RingNo", "B2"}, {"MemberName", "M 5"},
                        {"ClubName", "North"}, {"Velocity", 1600.0}});
    }
    // Every bird clocked a minute after the one before, released on 03/10/2026 at
    // 08:00, on clocks started at 21:00 two days before: a release moved a day
    // earlier is still after their start.
    void clockEveryBird(const std::string& race)
    {
        const double day = store::encodeDate(2026, 3, 10);
        store::Table rows(folder(), race);
        rows.open();
        int minute = 0;
        for (rows.first(); !rows.eof(); rows.next(), ++minute) {
            rows.edit();
            rows.setDateTime("StartClockDateTime", day - 27.0 / 24);
            rows.setDateTime("EndClockDateTime", day + 19.0 / 24);
            rows.setDateTime("ReleaseDate", day);
            rows.setDateTime("ReleaseTime", 8.0 / 24);
            rows.setDateTime("ReleaseDateTime", day + 8.0 / 24);
            rows.setDateTime("BirdClockDate", day);
            rows.setDateTime("BirdClockTime", (600.0 + minute) / 1440);
            rows.setDateTime("BirdClockDateTime", day + (600.0 + minute) / 1440);
            rows.post();
        }
    }
    testsupport::KilledJob killed(std::function<void()> job, std::vector<std::string> tables, unsigned seed) const
    {
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = std::move(job);
        run.tables = [this, tables] { return testsupport::rowsOfTables(folder(), tables); };
        run.seed = seed;
        return run;
    }
};

TEST_F(PrintOptionsKillTest, AKilledPreparationIsWholeOrAbsent)
{
    open(race::Level::Division);
    addSettledRace("Race", birds(30, {"North", "South", "East"}, 10, 100), 30, 300);
    addRowsThatGo();
    const auto run = killed([this] { results::prepareRace(folder(), "Race", race::Level::Division, ""); },
                            {"Race"}, 5102);
    testsupport::expectWholeOrAbsent(run, results::preparationJob("Race"));
}

TEST_F(PrintOptionsKillTest, AKilledEffectChangesMadeIsWholeOrAbsent)
{
    open(race::Level::Club);
    addSettledRace("Race", birds(30, {"Kestrels"}, 5, 50), 5, 50);
    std::vector<std::string> tables{"Race", "RaceMap1", league::allSumTable};
    for (const league::Category category : league::allCategories) {
        tables.push_back(league::tablesOf(category).table);
        tables.push_back(league::tablesOf(category).sumTable);
    }
    const auto run = killed(
        [this] {
            // The totals as the user corrected them on the print options.
            addRow("ClubTemp", {{"OrgName", "Kestrels"}, {"Members", "30"}, {"Pigeons", "300"}});
            results::applyMemberBirdTotals(folder(), "Race", race::Level::Club);
        },
        tables, 5106);
    testsupport::expectWholeOrAbsent(run, results::memberBirdTotalsJob("Race"));
}

TEST_F(PrintOptionsKillTest, KilledPlacesAndDateOfAPrintAreWholeOrAbsent)
{
    open(race::Level::Club);
    addSettledRace("Race", birds(30, {"Kestrels"}, 10, 100), 10, 100);
    clockEveryBird("Race");   // the date moves the release: every bird is timed and numbered again
    addRow("RacePlaces", {{"RaceName", "Race"}, {"Places", "3"}});
    const auto run = killed(
        [this] { results::storePrintEntries(folder(), "Race", race::Level::Club, {"12", "03/09/2026"}); },
        {"Race", "RaceMap1", "RacePlaces"}, 5103);
    testsupport::expectWholeOrAbsent(run, results::printEntriesJob("Race"));
}

}
