// "Recalculate All Schemes" killed while it clears the results and marks the
// schemes, or stopped there by a full disk: the results are as they were, or
// cleared with every scheme marked, so the marks still show that a recount is
// owed.
#include "schemes_fixture.h"

#include "full_disk_job.h"
#include "killed_job.h"
#include "small_disk.h"
#include "schemes/award_tables.h"
#include "schemes/calculation_run.h"
#include "schemes/member_race_lists.h"
#include "table_rows.h"

namespace {

class RecalculationKillTest : public SchemesTest {
protected:
    // Schemes with points, member race lists, best birds and CRPU awards to clear.
    void addResults() const
    {
        addScheme("", {{"Race", "All"}});
        for (const char* name : {"Club Champion", "Juniors", "Ace Pigeon"})
            addScheme(name, {{"Calc", ""}});
        addMemberLimitRow(2, 1000);
        for (int n = 0; n < 300; ++n) {
            const std::string memNo = std::to_string(n % 40), race = "Race " + std::to_string(n / 40);
            addRow(schemes::pointsTable, {{"MemNo", memNo}, {"RaceName", race}, {"SchemeName", "Club Champion"},
                                          {"Points", std::to_string(n)}});
            addRow(schemes::memberRaceListTable,
                   {{"SchemeName", "Juniors"}, {"RaceName", race}, {"MemNo", memNo}, {"Ringno", std::to_string(n)}});
        }
        for (int n = 0; n < 60; ++n) {
            addRow(schemes::bestBirdTable, {{"SchemeName", "Ace Pigeon"}, {"MemberName", "M " + std::to_string(n)}});
            addRow(schemes::crpuAwardTables[static_cast<size_t>(n % 20)],
                   {{"Clubname", "Club " + std::to_string(n)}, {"RaceName", "Race " + std::to_string(n)},
                    {"BandNo", std::to_string(n)}});
        }
    }

    // Every row of every table the clearing writes.
    testsupport::TableRows written() const
    {
        testsupport::TableRows all;
        std::vector<std::string> tables{"SchemeRegister", schemes::pointsTable, schemes::memberRaceListTable,
                                        schemes::bestBirdTable};
        tables.insert(tables.end(), schemes::crpuAwardTables.begin(), schemes::crpuAwardTables.end());
        for (const auto& table : tables) {
            all.push_back({table});
            for (auto& row : testsupport::rows(folder(), table))
                all.push_back(std::move(row));
        }
        return all;
    }
};

TEST_F(RecalculationKillTest, AKilledClearingAndMarkingIsWholeOrAbsent)
{
    addResults();
    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] { schemes::clearAndMarkAll(folder()); };
    run.tables = [&] { return written(); };
    run.seed = 6102;
    testsupport::expectWholeOrAbsent(run, schemes::allSchemesJob);
}

TEST_F(RecalculationKillTest, AClearingAndMarkingOnAFullDiskIsWholeOrAbsentAndSaysTheDiskIsFull)
{
    SKIP_WITHOUT_SMALL_DISKS();
    addResults();
    testsupport::FullDiskJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] {
        schemes::clearAndMarkAll(folder());
        return std::string();
    };
    run.tables = [&] { return written(); };
    run.roomStep = 256 * 1024;
    testsupport::expectWholeOrAbsentOnAFullDisk(run);
}

}
