// Members that sent birds but clocked none: their row per level, and no second
// row for a member the race already has.
#include "race/failed_to_ring_out.h"

#include "race_folder.h"
#include "store/table.h"

#include <map>

namespace {

using race::Level;

// Adds members through `race::addFailedToRingOut` and checks the row written, the returned flag
// and the order of the rows afterwards. One overload takes a folder and race name, the other a
// table the caller already holds open, and both must refuse a member who has a row. The tests
// share this member, whose number 7 sorts before the 8 of the bird rows already in the race.
const race::FailedMember botha{"7", "Botha"};

class FailedToRingOut : public RaceFolder {
protected:
    std::string of(const std::string& raceName, const std::string& name)
    {
        return field(raceName, {"7", "NoRing", "No", "NoRing"}, name);
    }
};

TEST_F(FailedToRingOut, TheRowPerLevel)
{
    const std::string mem = "Member Club", own = "Own Org";
    using Fields = std::map<std::string, std::string>;
    struct Case { Level level; Fields want; };
    // The member's own body and the organising body change columns with the level. At club level
    // `OrgName` holds the organiser, while at the other levels it repeats the member's body and
    // the organiser goes to `DivName`, `FedName` or `CombName`. Combine also puts the counts 12
    // and 340 in the `Fed` columns instead of the `Club` ones.
    const Case cases[] = {
        {Level::Club, {{"OrgName", own}, {"ClubName", mem}, {"ClubMembers", "12"}, {"ClubPigeons", "340"}}},
        {Level::Division,
         {{"ClubName", mem}, {"OrgName", mem}, {"DivName", own}, {"ClubMembers", "12"}, {"ClubPigeons", "340"}}},
        {Level::Federation,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", own}, {"ClubMembers", "12"}, {"ClubPigeons", "340"}}},
        {Level::Combine,
         {{"FedName", mem}, {"OrgName", mem}, {"ClubName", mem}, {"CombName", own}, {"FedMembers", "12"},
          {"FedPigeons", "340"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        // Each level gets a race file of its own, so the first row read back is the one just
        // added.
        const std::string raceName = std::string("Race ") + race::levelCode(c.level);
        makeRaceFile(raceName, c.level);
        ASSERT_TRUE(race::addFailedToRingOut(folder(), raceName, c.level, botha, names));

        store::Table t(folder(), raceName);
        t.open();
        t.first();
        Fields got;
        // Gathering every filled field, not just the expected ones, makes a value written to a
        // wrong column fail the comparison.
        for (const auto& f : t.definition().fields)
            if (!t.isNull(f.name) && !t.asString(f.name).empty())
                got[f.name] = t.asString(f.name);
        Fields want = c.want;
        // These fields are the same at every level; `insert` adds them without replacing anything
        // the case has set.
        want.insert({{"MemNo", "7"}, {"MemberName", "Botha"}, {"Letters", "NoRing"}, {"Year", "No"},
                     {"RingNo", "NoRing"}, {"Velocity", "1000000"}});
        EXPECT_EQ(got, want);   // every other field, positions and dates too, stays empty
    }
}

TEST_F(FailedToRingOut, NoRowForAMemberAlreadyInTheRace)
{
    makeRaceFile("Race");
    addRow("Race", {{"MemNo", "8"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "1"}, {"Velocity", 1200.5}});
    // Member 8 has a real ring, not a `NoRing` one, so the refusal must go by member number and
    // not by the whole ring key.
    EXPECT_FALSE(race::addFailedToRingOut(folder(), "Race", Level::Club, {"8", "Smit"}, names));
    EXPECT_TRUE(race::addFailedToRingOut(folder(), "Race", Level::Club, botha, names));
    // The row added by the call before now counts as the member's row, so a repeated call adds
    // nothing.
    EXPECT_FALSE(race::addFailedToRingOut(folder(), "Race", Level::Club, botha, names));
    // Member 7 was added last but comes first, as rows are read back in key order.
    EXPECT_EQ(column("Race", "MemNo"), (std::vector<std::string>{"7", "8"}));
}

TEST_F(FailedToRingOut, ARaceFileHeldOpenInKeyOrderTakesSeveralMembers)
{
    makeRaceFile("Race");
    addRow("Race", {{"MemNo", "8"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "1"}, {"Velocity", 1200.5}});
    store::Table raceFile(folder(), "Race");
    raceFile.open();
    EXPECT_TRUE(race::addFailedToRingOut(raceFile, Level::Club, botha, names));
    // The search for member 8 must still work after a row was added through the same open table.
    EXPECT_FALSE(race::addFailedToRingOut(raceFile, Level::Club, {"8", "Smit"}, names));
    EXPECT_TRUE(race::addFailedToRingOut(raceFile, Level::Club, {"9", "Venter"}, names));
    // Member 7 must be found again although the last row added was that of member 9.
    EXPECT_FALSE(race::addFailedToRingOut(raceFile, Level::Club, botha, names));
    raceFile.close();
    EXPECT_EQ(column("Race", "MemNo"), (std::vector<std::string>{"7", "8", "9"}));
}

TEST(FailedToRingOutRing, OnlyNoRingLetters)
{
    // The match is exact and case counts, so "NORING" is not taken for the marker.
    EXPECT_TRUE(race::isFailedToRingOut("NoRing"));
    EXPECT_FALSE(race::isFailedToRingOut("NORING"));
    EXPECT_FALSE(race::isFailedToRingOut("ZA"));
}

}
