// The scheme window's jobs that write several tables, each killed at any moment:
// a scheme's deletion with its lists and results, a group's saving and deletion,
// the making of a Saplo scheme with its nominations, and a definition's answers
// that write the row and a list are whole or absent.
#include "schemes_fixture.h"

#include "killed_job.h"
#include "schemes/packaged_competitions.h"
#include "schemes/saved_groups.h"
#include "schemes/scheme_definition.h"
#include "schemes/scheme_deletion.h"
#include "table_rows.h"

#include <functional>

namespace {

using namespace schemes;

// A job over several tables is only put to the test when those tables hold rows, so SetUp fills
// the schemes' lists and results as well as their register rows.
class SchemeJobsKillTest : public SchemesTest {
protected:
    // `job` is the job's name as the scheme code gives it, `run` the call that performs it; `what`
    // only labels a failure.
    struct Case {
        const char* what;
        std::string job;
        std::function<void()> run;
    };

    // Two schemes with lists and results, a saved group, races and members.
    void SetUp() override
    {
        SchemesTest::SetUp();
        for (const std::string name : {"Club Champion", "Juniors"}) {
            addScheme(name, {{"Race", "Selected"}});
            // Member n gets race n % 3 in the results, so members 1 and 4 both have rows for Race
            // 1, while SchemeRaces lists Race 0 to Race 5.
            for (int n = 0; n < 6; ++n) {
                const std::string memNo = std::to_string(n), race = "Race " + std::to_string(n % 3);
                addRow("SchemeRaces", {{"SchemeName", name}, {"RaceName", "Race " + std::to_string(n)}});
                addRow("SchemeMembers", {{"SchemeName", name}, {"MemNo", memNo}, {"MemberName", "M " + memNo}});
                addRow("SchemeBirds", {{"SchemeName", name}, {"RingNo", memNo}});
                addRow("MainPointsRecord1",
                       {{"SchemeName", name}, {"MemNo", memNo}, {"RaceName", race}, {"Points", n}});
                addRow("BestBird4", {{"SchemeName", name}, {"RingNo", memNo}});
                addRow("MembersRaceList1", {{"SchemeName", name}, {"RaceName", race}, {"MemNo", memNo}});
            }
            addRow("SchemeSecondList", {{"SchemeName", name}, {"Number", 1}});
            addRow("SchemesSpecialList", {{"SchemeName", name}, {"Number", 1}});
        }
        addRow("SchemeGroups", {{"GroupName", "Coast"}});
        // The group is one row in SchemeGroups and four here, Race 1 to Race 4, which its deletion
        // has to remove together.
        for (int id = 1; id <= 4; ++id)
            addRow("GroupDetail", {{"GroupName", "Coast"}, {"ID", id}, {"RaceName", "Race " + std::to_string(id)}});
        for (int n = 0; n < 4; ++n) {
            addRow("RaceMap1", {{"RaceName", "Race " + std::to_string(n)}, {"RaceType", "Normal Program Races"}});
            addMember(std::to_string(n), "Kestrels");
        }
    }

    // `seed` is raised before use: a start of 6000 gives four cases 6001 to 6004, and 6100 gives
    // the other test 6101 and 6102, so no two cases share one.
    void expectEachWholeOrAbsent(const std::vector<Case>& cases, unsigned seed)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            testsupport::KilledJob run;
            run.level = m_level;
            run.folder = folder();
            // The names cross here: the harness's `job` is the callable, while the case's `job` is
            // the name and is passed on separately below.
            run.job = c.run;
            // A callable rather than a snapshot, so the rows are read at the moment the harness
            // asks for them.
            run.tables = [&] { return testsupport::folderRows(folder()); };
            run.seed = ++seed;
            testsupport::expectWholeOrAbsent(run, c.job);
        }
    }
};

TEST_F(SchemeJobsKillTest, DeletionsGroupsAndASaploSchemeAreWholeOrAbsent)
{
    // The deletions name rows SetUp wrote, while "Seniors" and "Saplo" are new names: rows that
    // must go together and rows that must appear together. "Seniors" is saved from the member
    // names of the scheme "Juniors".
    expectEachWholeOrAbsent(
        {
            {"scheme deletion", schemeDeletionJob("Club Champion"), [&] { deleteScheme(folder(), "Club Champion"); }},
            {"group saving", groupSavingJob("Seniors"),
             [&] { saveGroup(folder(), "Juniors", ListKind::MemberName, "Seniors"); }},
            {"group deletion", groupDeletionJob("Coast"), [&] { deleteGroup(folder(), "Coast"); }},
            {"Saplo scheme", saploSchemeJob("Saplo"), [&] { saploScheme(folder(), "Saplo", m_level); }},
        },
        6000);
}

TEST_F(SchemeJobsKillTest, ADefinitionsAnswerWithItsListIsWholeOrAbsent)
{
    addScheme("Averages", {{"Race", "All"}});
    // A definition under way: the races group entered, the bird groups open.
    const auto answer = [&](const std::function<void(SchemeDefinition&)>& give) {
        // The definition is built inside the job, so a run carries no answers over from an earlier
        // one. The name and both panels come first, and `give` then makes the single answer under
        // trial.
        SchemeDefinition definition(folder());
        definition.setNewSchemeName("Averages");
        definition.enterRaces();
        definition.enterBirdGroupPanel();
        give(definition);
    };
    expectEachWholeOrAbsent(
        {
            {"one-bird averages", schemeDefinitionJob("Averages"),
             [&] { answer([](SchemeDefinition& d) { d.choose(Option::OneBirdAverages); }); }},
            {"best of a group", schemeDefinitionJob("Averages"),
             [&] { answer([](SchemeDefinition& d) { d.bestOfGroup(GroupChoice::Hens); }); }},
        },
        6100);
}

}
