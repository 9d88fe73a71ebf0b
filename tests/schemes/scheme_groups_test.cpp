// Item lists and saved groups: duplicates refused, groups saved, deleted and
// applied by kind.
#include "schemes_fixture.h"

#include "schemes/saved_groups.h"
#include "schemes/scheme_lists.h"

using namespace schemes;

using GroupsTest = SchemesTest;

// Checks the item lists of a scheme and the named groups saved from them. Items enter a list
// through the add functions, saveGroup() copies a scheme's list of one kind under a name, and
// applyGroup() adds such a group to another scheme. The add and apply functions return a message
// when they refuse and nothing when they succeed, whereas saveGroup() just returns false.
TEST_F(GroupsTest, PickerRefusesItemsAlreadyListed)
{
    const BirdItem bird{"M 1", "ZA", "2025", "100"};
    EXPECT_FALSE(addSchemeRace(folder(), "Champ", "Race A"));
    EXPECT_EQ(addSchemeRace(folder(), "Champ", "Race A"), "Race Already added to list");
    EXPECT_FALSE(addSchemeRace(folder(), "Other", "Race A"));
    EXPECT_FALSE(addSchemeMember(folder(), "Champ", "1", "M 1"));
    // The number alone identifies a member, so a different name does not make a new entry.
    EXPECT_EQ(addSchemeMember(folder(), "Champ", "1", "Renamed"), "Member Already added to list");
    EXPECT_FALSE(addSchemeBird(folder(), "Champ", bird));
    EXPECT_EQ(addSchemeBird(folder(), "Champ", bird), "Bird Already added to list");
    // Two rows, because the same race may be listed once under each scheme.
    EXPECT_EQ(rowCount("SchemeRaces"), 2);
    EXPECT_EQ(rowCount("SchemeMembers"), 1);
    EXPECT_EQ(rowCount("SchemeBirds"), 1);
}

TEST_F(GroupsTest, SaveRefusesSilentlyAndNumbersAfterTheHighestId)
{
    addSchemeMember(folder(), "Champ", "1", "M 1");
    addSchemeMember(folder(), "Champ", "2", "M 2");
    addSchemeRace(folder(), "Champ", "Race A");
    struct Case {
        const char* what;
        std::string name;
        const char* scheme;
        ListKind kind;
        bool saved;
    };
    // The cases build on each other: the second is refused because the first has taken the name,
    // even though its kind differs, and "Other" has no members to save.
    const Case cases[] = {
        {"members", "Seniors", "Champ", ListKind::MemberName, true},
        {"same name again", "Seniors", "Champ", ListKind::RaceName, false},
        {"empty name", "  ", "Champ", ListKind::MemberName, false},
        {"empty list", "Nobody", "Other", ListKind::MemberName, false},
        {"races", "Coast", "Champ", ListKind::RaceName, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saveGroup(folder(), c.scheme, c.kind, c.name), c.saved);
    }
    EXPECT_EQ(groupNames(folder()), (std::vector<std::string>{"Coast", "Seniors"}));
    // Each saved item has its own ID. The two members took 1 and 2 and the race took 3, but rows
    // are read in order of group name, so Coast comes first.
    EXPECT_EQ(column("GroupDetail", "ID"), (std::vector<std::string>{"3", "1", "2"}));

    deleteGroup(folder(), "Seniors");
    EXPECT_EQ(groupNames(folder()), std::vector<std::string>{"Coast"});
    EXPECT_EQ(column("GroupDetail", "ID"), std::vector<std::string>{"3"});
    // After a deletion the count of rows + 1 would collide with 3.
    EXPECT_TRUE(saveGroup(folder(), "Champ", ListKind::MemberName, "Seniors"));
    // Numbering goes on from the highest ID left, 3, so the two members now get 4 and 5.
    EXPECT_EQ(column("GroupDetail", "ID"), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(groupKind(folder(), "Seniors"), ListKind::MemberName);
    EXPECT_EQ(groupKind(folder(), "Coast"), ListKind::RaceName);
}

TEST_F(GroupsTest, ApplyAddsMissingItemsAndRefusesAnotherKind)
{
    for (const char* memNo : {"1", "2", "3"})
        addSchemeMember(folder(), "Champ", memNo, std::string("M ") + memNo);
    addSchemeBird(folder(), "Champ", {"M 1", "ZA", "2025", "100"});
    ASSERT_TRUE(saveGroup(folder(), "Champ", ListKind::MemberName, "Seniors"));
    ASSERT_TRUE(saveGroup(folder(), "Champ", ListKind::RingNo, "Stars"));
    // Juniors already has member 2, so applying the group must add members 1 and 3 and pass over
    // this one.
    addSchemeMember(folder(), "Juniors", "2", "M 2");

    EXPECT_FALSE(applyGroup(folder(), "Juniors", ListKind::MemberName, "Seniors"));
    EXPECT_FALSE(applyGroup(folder(), "Juniors", ListKind::RingNo, "Stars"));
    // Three members of Champ and three of Juniors; a repeated member 2 would make seven.
    EXPECT_EQ(rows("SchemeMembers").size(), 6u);
    EXPECT_EQ(rowCount("SchemeBirds"), 2);

    const auto refused = applyGroup(folder(), "Juniors", ListKind::RaceName, "Seniors");
    EXPECT_EQ(refused, "The group Seniors holds members, not races");
    // The kind is checked before anything is written, so a refused group leaves no race rows.
    EXPECT_EQ(rowCount("SchemeRaces"), 0);
}
