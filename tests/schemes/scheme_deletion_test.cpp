// Deleting a scheme, its detail view and the member limits set from the window.
#include "schemes_fixture.h"

#include "schemes/member_limit_setting.h"
#include "schemes/scheme_deletion.h"
#include "schemes/scheme_detail.h"

#include <algorithm>

using namespace schemes;

using DeletionTest = SchemesTest;

// Works on three things done to stored schemes: deleting one with its lists and results, showing
// one in detail, and setting the member limits. Each test fills the tables, calls the function
// under test on the folder and reads the tables back. The detail view writes its lists to
// SchemeDetailTemp, and the member limits live in a SchemeRegister row, so those tests compare
// table contents as well as return values.
TEST_F(DeletionTest, DeletionTakesListsAndResultsOfTheSchemeOnly)
{
    const std::string longName = "Club Champion of the Year 2026 Old Birds";   // 40 characters
    // Neighbours on both sides in name order, one a prefix of the name deleted;
    // each scheme has two rows in the result tables.
    const std::vector<std::string> names{"Club Champion", longName, "Other"};
    for (const std::string& name : names) {
        addScheme(name, {{"Race", "Selected"}});
        addRow("SchemeRaces", {{"SchemeName", name}, {"RaceName", "Race A"}});
        addRow("SchemeMembers", {{"SchemeName", name}, {"MemNo", "1"}});
        addRow("SchemeBirds", {{"SchemeName", name}, {"RingNo", "1"}});
        addRow("SchemeBirdGroup", {{"SchemeName", name}, {"Group", "Hens"}});
        addRow("SchemeSecondList", {{"SchemeName", name}, {"Number", 1}});
        addRow("SchemesSpecialList", {{"SchemeName", name}, {"Number", 1}});
        // Two result rows for each scheme make a deletion that stops after the first match
        // visible.
        for (const char* n : {"1", "2"}) {
            addRow("MainPointsRecord1", {{"SchemeName", name}, {"MemNo", n}, {"Points", 3}});
            addRow("BestBird4", {{"SchemeName", name}, {"RingNo", n}});
            addRow("MembersRaceList1", {{"SchemeName", name}, {"RaceName", "Race A"}, {"MemNo", n}});
        }
        addRow("SchemeRacePlaces", {{"SchemeName", name}, {"RaceName", "Race A"}});
    }
    // This row carries no scheme name. It has to outlast the deletion of an ordinary scheme and go
    // with "CRPU Awards" further down.
    addRow("OldBirdShort", {{"BandNo", "1"}});
    deleteScheme(folder(), longName);
    // Takes its argument by value and sorts the copy, since the order of the remaining rows is not
    // what is tested.
    const auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const char* table : {"SchemeRegister", "SchemeRaces", "SchemeMembers", "SchemeBirds", "SchemeBirdGroup",
                              "SchemeSecondList", "SchemesSpecialList"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(sorted(column(table, "SchemeName")), (std::vector<std::string>{"Club Champion", "Other"}));
    }
    for (const char* table : {"MainPointsRecord1", "BestBird4", "MembersRaceList1"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(sorted(column(table, "SchemeName")),
                  (std::vector<std::string>{"Club Champion", "Club Champion", "Other", "Other"}));
    }
    // One row for each of the three schemes, the deleted one included: deleteScheme() does not
    // touch SchemeRacePlaces.
    EXPECT_EQ(rowCount("SchemeRacePlaces"), 3);
    EXPECT_EQ(rowCount("OldBirdShort"), 1);
    addScheme("CRPU Awards");
    deleteScheme(folder(), "CRPU Awards");
    EXPECT_EQ(rowCount("OldBirdShort"), 0);
}

TEST_F(DeletionTest, DetailShowsChoicesInWordsAndTheLists)
{
    addScheme("All", {{"Race", "All"}, {"Member", "All"}, {"Bird", "All"}, {"PointBasis", "Spes1A"}});
    addScheme("Picked", {{"Race", "Selected"}, {"Member", "SelectS"}, {"Bird", "All"}, {"PointBasis", "Odd"}});
    addRow("SchemeRaces", {{"SchemeName", "Picked"}, {"RaceName", "Race A"}});
    addRow("SchemeMembers", {{"SchemeName", "Picked"}, {"MemNo", "1"}, {"MemberName", "M 1"}});

    auto d = schemeDetail(folder(), "All");
    // A choice of "All" has no list to show, so none of the three is offered and the temporary
    // table stays empty.
    EXPECT_FALSE(d.races || d.members || d.birds);
    EXPECT_EQ(d.pointBasis, "Special - Retain Only First Bird");
    EXPECT_EQ(rowCount("SchemeDetailTemp"), 0);

    d = schemeDetail(folder(), "Picked");
    EXPECT_TRUE(d.races && d.members && !d.birds);
    // The stored "SelectS" is put into words, while a point basis of "Odd" comes back as it is
    // stored.
    EXPECT_EQ(d.member, "Selected");
    EXPECT_EQ(d.pointBasis, "Odd");
    EXPECT_EQ(d.shown, DetailList::Members);
    // Races and members share the temporary table: the first row is the race, the second is the
    // member, whose RaceName is empty.
    EXPECT_EQ(column("SchemeDetailTemp", "RaceName"), (std::vector<std::string>{"Race A", ""}));
    // Asking for the races alone leaves just the race row in the table.
    showDetailList(folder(), "Picked", DetailList::Races);
    EXPECT_EQ(column("SchemeDetailTemp", "RaceName"), std::vector<std::string>{"Race A"});
}

TEST_F(DeletionTest, MemberLimitsReopenAsStoredAndAcceptUnchanged)
{
    struct Case {
        const char* what;
        LimitFields typed;
        const char *memberLimit, *nightLimit, *special;
    };
    // The three typed fields are the limits for day, overnight and full race. A day limit of 2
    // with no overnight limit is stored as 2 and 1000, and a full race limit of 4 as 4 and 99 with
    // SpecialLimit "No". Reopening has to turn these back into the zeros that were typed.
    const Case cases[] = {
        {"day only", {"2", "0", "0"}, "2", "1000", "Member"},
        {"day and overnight", {"3", "1", "0"}, "3", "1", "Member"},
        {"full race", {"0", "0", "4"}, "4", "99", "No"},
        {"all zero: no limit", {"0", "0", "0"}, "", "", "No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        deleteTableFiles("SchemeRegister");
        open();
        // With an empty register, opening the limits already creates their row, with SpecialLimit
        // set to "Member".
        EXPECT_EQ(openMemberLimits(folder()), LimitFields{});
        EXPECT_EQ(column("SchemeRegister", "SpecialLimit"), std::vector<std::string>{"Member"});
        ASSERT_FALSE(acceptMemberLimits(folder(), c.typed).message);
        // A copy of the whole row, so that the second acceptance is compared in every field and
        // not just in the three checked next.
        const auto stored = rows("SchemeRegister");
        EXPECT_EQ(column("SchemeRegister", "MemberLimit"), std::vector<std::string>{c.memberLimit});
        EXPECT_EQ(column("SchemeRegister", "NightLimit"), std::vector<std::string>{c.nightLimit});
        EXPECT_EQ(column("SchemeRegister", "SpecialLimit"), std::vector<std::string>{c.special});
        // Re-opened and accepted unchanged: the same row.
        EXPECT_EQ(openMemberLimits(folder()), c.typed);
        acceptMemberLimits(folder(), openMemberLimits(folder()));
        EXPECT_EQ(rows("SchemeRegister"), stored);
    }
    const auto refused = acceptMemberLimits(folder(), {"1", "x", "0"});
    EXPECT_EQ(refused.message, "'x' is not a valid integer value");
    // badField counts from zero: the "1" is accepted and the "x" in the second field is refused.
    EXPECT_EQ(refused.badField, 1);
}
