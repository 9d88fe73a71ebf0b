/*
 * Runs the cascade that carries a member's new number and name into the other tables and the
 * settled race files. The fixture fills them for four members; a test then runs the cascade
 * directly, without the member register, and compares the tables with a copy taken before. Tables
 * that must change are checked against that copy with the member's entry replaced, the others
 * against the copy as it was.
 */
#include "registers_fixture.h"

#include "registers/member_cascade.h"

#include <algorithm>

using Column = std::vector<std::string>;

namespace {

// Four members, two of them namesakes, each with rows in every table a member
// change reaches, and in a settled race, an open one and an unflown one.
class MemberCascadeTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        for (const auto& [memNo, name] : m_members) {
            addMember(memNo, "", name);
            addDistance(memNo, "Colesburg", name, "512.5");
            addDistance(memNo, "Beaufort West", name, "398.25");
            addMemberRows(memNo, name, "1");
            addMemberRows(memNo, name, "2");
        }
        for (const auto& [race, flown] : m_races)
            addRace(race, flown, {m_members.begin(), m_members.end()});
        addRace("Flown Lost", "Y", {}, false);   // settled, its file gone
    }

    // A new number changes a row's place in key order, so both sides are sorted and only the
    // contents are compared.
    static Column sorted(Column rows)
    {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The rows of `table` as they should be once old -> new.
    static Column moved(Column rows, const std::string& from, const std::string& to)
    {
        std::replace(rows.begin(), rows.end(), from, to);
        return sorted(rows);
    }

    const std::vector<std::pair<std::string, std::string>> m_members{
        {"105", "Jan Smit"}, {"2", "Piet Botha"}, {"7", "Jan Smit"}, {"A1", "Koos de Wet"}};
    // Only "Y" marks a race as settled; "N" and a blank both leave the race file as it is.
    const std::vector<std::pair<std::string, std::string>> m_races{{"Ridge", "Y"}, {"Open", "N"}, {"Unflown", ""}};
};

}

TEST_F(MemberCascadeTest, OnlyTheMembersOwnRowsInSettledRacesAndRegistersChange)
{
    struct Case {
        const char* what;
        std::string oldNo, oldName, newNo, newName;
    };
    // The numbers sort as text: 105, 2, 7, A1. F105 therefore moves its rows past every other
    // member's and 0A1 moves them to the front, the two ways a pass in key order could lose its
    // place while it rewrites keys.
    const Case cases[] = {
        {"a new number sorting after the old, past other members", "105", "Jan Smit", "F105", "Jan Smit"},
        {"a new name: the namesake keeps its own", "7", "Jan Smit", "7", "Jan Smith-Jones"},
        {"a new number sorting before the old", "A1", "Koos de Wet", "0A1", "Koos de Wet"},
        {"number and name at once", "2", "Piet Botha", "Z2", "P. Botha"},
    };
    const Column reached{"Ridge", "BirdRegister", "DistanceRecord", "MainPointsRecord1", "SchemeMembers"};
    const Column kept{"Open", "Unflown", "SchemeBirds"};
    // The cases build on each other: the second starts from tables in which 105 is already F105.
    // The copy is therefore taken afresh for each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, Column> before;
        for (const auto& table : reached)
            before[table] = members(table);
        // SchemeBirds is compared by member name only, and it keeps the old name even when the
        // member's name changes.
        for (const auto& table : kept)
            before[table] = table == "SchemeBirds" ? column(table, "MemberName") : members(table);
        const auto ownRows = [&](const Column& rows) {
            return std::count(rows.begin(), rows.end(), c.oldNo + " " + c.oldName);
        };
        long want = 0;
        for (const auto& table : reached)
            want += ownRows(before[table]);

        registers::MemberChangeCascade cascade(folder());
        EXPECT_EQ(cascade.run(c.oldNo, c.newNo, c.newName), want);   // each row visited once

        for (const auto& table : reached) {
            SCOPED_TRACE(table);
            EXPECT_EQ(sorted(members(table)), moved(before[table], c.oldNo + " " + c.oldName, c.newNo + " " + c.newName));
        }
        for (const auto& table : kept) {
            SCOPED_TRACE(table);
            EXPECT_EQ(table == "SchemeBirds" ? column(table, "MemberName") : members(table), before[table]);
        }
    }
    // The cascade meets a settled race whose file is gone; it must carry on and must not create
    // the file.
    EXPECT_FALSE(tableExists("Flown Lost"));
}

TEST_F(MemberCascadeTest, DistancesAndRingsTravelWithTheMovedRows)
{
    registers::MemberChangeCascade(folder()).run("105", "F105", "Jan Smit");
    store::Table distances(folder(), "DistanceRecord");
    distances.open();
    // Finding the row under the new number shows that its key moved, and the 512.5 that its
    // distance came along.
    ASSERT_TRUE(distances.findKey({"F105", "Colesburg"}));
    EXPECT_EQ(distances.asFloat("Distance"), 512.5);
    store::Table ridge(folder(), "Ridge");
    ridge.open();
    EXPECT_TRUE(ridge.findKey({"F105", "", "", "1"}));
}
