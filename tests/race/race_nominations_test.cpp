// A race's nominations read in key order and copied into the work table.
#include "race/race_nominations.h"

#include "race_folder.h"

namespace {

// The tests start with the catalogue's tables made, among them Nominations and the work table
// NominationTemp.
class RaceNominations : public RaceFolder {
protected:
    void SetUp() override { createTables(); }
    void nomination(const std::string& race, const std::string& name, const std::string& level = "Club")
    {
        // Value and P1st are filled so that the copy can be seen to leave Value out.
        addRow("Nominations", {{"RaceName", race}, {"NomName", name}, {"NomsType", "Normal Nomination"},
                               {"NomsLevel", level}, {"Value", 5.0}, {"P1st", std::int64_t{100}}});
    }
};

TEST_F(RaceNominations, TheRacesOwnInKeyOrderCopiedOverTheLastRaces)
{
    nomination("Kimberley", "Hens");
    nomination("Beaufort", "Derby");
    nomination("Kimberley", "Ace", "World");
    // Begins with the wanted race's name, so a match on the start of the name would wrongly bring
    // in a third row.
    nomination("Kimberley 2", "Other");
    addRow("NominationTemp", {{"RaceName", "Beaufort"}, {"NomName", "Derby"}});   // the race picked before

    const auto read = race::raceNominations(folder(), "Kimberley");
    ASSERT_EQ(read.size(), 2u);
    // Ace was added after Hens, so the order comes from the key and not from the order of entry.
    EXPECT_EQ(read[0].name, "Ace");
    EXPECT_EQ(read[0].level, "World");
    EXPECT_EQ(read[1].name, "Hens");
    EXPECT_EQ(read[1].type, "Normal Nomination");

    EXPECT_EQ(race::copyRaceNominations(folder(), "Kimberley"), (std::vector<std::string>{"Ace", "Hens"}));
    EXPECT_EQ(column("NominationTemp", "NomName"), (std::vector<std::string>{"Ace", "Hens"}));
    EXPECT_EQ(column("NominationTemp", "NomsLevel"), (std::vector<std::string>{"World", "Club"}));
    EXPECT_EQ(column("NominationTemp", "Value"), (std::vector<std::string>{"", ""}));   // names, type and level only

    EXPECT_TRUE(race::raceNominations(folder(), "Nowhere").empty());
    EXPECT_TRUE(race::copyRaceNominations(folder(), "Nowhere").empty());
    // A race without nominations still clears the work table, here from two rows to none.
    EXPECT_EQ(rowCount("NominationTemp"), 0);
}

}
