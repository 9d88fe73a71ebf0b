// The scheme window's jobs that write several tables, each killed at any moment:
// a scheme's deletion with its lists and results, a group's saving and deletion,
// and the making of a Saplo scheme with its nominations are whole or absent.
#include "schemes_fixture.h"

#include "killed_job.h"
#include "schemes/packaged_competitions.h"
#include "schemes/saved_groups.h"
#include "schemes/scheme_deletion.h"
#include "table_rows.h"

#include <functional>

namespace {

using namespace schemes;

class SchemeJobsKillTest : public SchemesTest {};

TEST_F(SchemeJobsKillTest, EachJobOverSeveralTablesIsWholeOrAbsent)
{
    for (const std::string name : {"Club Champion", "Juniors"}) {
        addScheme(name, {{"Race", "Selected"}});
        for (int n = 0; n < 6; ++n) {
            const std::string memNo = std::to_string(n), race = "Race " + std::to_string(n % 3);
            addRow("SchemeRaces", {{"SchemeName", name}, {"RaceName", "Race " + std::to_string(n)}});
            addRow("SchemeMembers", {{"SchemeName", name}, {"MemNo", memNo}, {"MemberName", "M " + memNo}});
            addRow("SchemeBirds", {{"SchemeName", name}, {"RingNo", memNo}});
            addRow("MainPointsRecord1", {{"SchemeName", name}, {"MemNo", memNo}, {"RaceName", race}, {"Points", n}});
            addRow("BestBird4", {{"SchemeName", name}, {"RingNo", memNo}});
            addRow("MembersRaceList1", {{"SchemeName", name}, {"RaceName", race}, {"MemNo", memNo}});
        }
        addRow("SchemeSecondList", {{"SchemeName", name}, {"Number", 1}});
        addRow("SchemesSpecialList", {{"SchemeName", name}, {"Number", 1}});
    }
    addRow("SchemeGroups", {{"GroupName", "Coast"}});
    for (int id = 1; id <= 4; ++id)
        addRow("GroupDetail", {{"GroupName", "Coast"}, {"ID", id}, {"RaceName", "Race " + std::to_string(id)}});
    for (int n = 0; n < 4; ++n)
        addRow("RaceMap1", {{"RaceName", "Race " + std::to_string(n)}, {"RaceType", "Normal Program Races"}});

    struct Case {
        std::string job;
        std::function<void()> run;
    };
    const Case cases[] = {
        {schemeDeletionJob("Club Champion"), [&] { deleteScheme(folder(), "Club Champion"); }},
        {groupSavingJob("Seniors"), [&] { saveGroup(folder(), "Juniors", ListKind::MemberName, "Seniors"); }},
        {groupDeletionJob("Coast"), [&] { deleteGroup(folder(), "Coast"); }},
        {saploSchemeJob("Saplo"), [&] { saploScheme(folder(), "Saplo", m_level); }},
    };
    unsigned seed = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = c.run;
        run.tables = [&] { return testsupport::folderRows(folder()); };
        run.seed = ++seed;
        testsupport::expectWholeOrAbsent(run, c.job);
    }
}

}
