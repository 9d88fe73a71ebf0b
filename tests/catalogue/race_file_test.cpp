// The race file layout shared by every window that creates one.
#include "catalogue/race_file.h"
#include "store/table.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

TEST(RaceFileDef, IndexNamesJoinThePrefixAndTheRaceName)
{
    // The prefix and the race name are joined with nothing between them, and spaces and digits in
    // the race name are kept. A caller that selects an index must use exactly this text.
    const auto names = catalogue::raceIndexNames("De Aar 1");
    EXPECT_EQ(names.velocity, "VelDe Aar 1");
    EXPECT_EQ(names.member, "MemDe Aar 1");
    EXPECT_EQ(names.special, "SpesDe Aar 1");
    EXPECT_EQ(names.club, "ClubDe Aar 1");
}

TEST(RaceFileDef, CreatedLayoutPerLevel)
{
    struct Case { race::Level level; const char* clubOrder; };
    // Club and Federation files both order the club index by ClubName, while Combine orders it by
    // FedName. The rest of the layout is expected to be the same at the three levels.
    for (const Case c : {Case{race::Level::Club, "ClubName;Velocity"}, Case{race::Level::Federation, "ClubName;Velocity"},
                         Case{race::Level::Combine, "FedName;Velocity"}}) {
        SCOPED_TRACE(race::levelCode(c.level));
        testsupport::TempFolder folder;
        store::Table race(folder.str(), "Kimberley");
        race.createTable(catalogue::raceFileDef("Kimberley", c.level));
        race.setIndexName("VelKimberley");
        race.open();
        const auto& def = race.definition();
        // Fatal because positions up to 66 are read below.
        ASSERT_EQ(def.fields.size(), 67u);
        EXPECT_EQ(def.fields[4].name, "Velocity");
        EXPECT_EQ(def.fields[10].name, "BirdSex");
        EXPECT_EQ(def.fields[10].size, 1);
        EXPECT_EQ(def.fields[48].name, "NightTimeN");
        EXPECT_EQ(def.fields[59].name, "ClubNom");
        EXPECT_EQ(def.fields[59].size, 80);
        EXPECT_EQ(def.fields[62].name, "CombNom");
        EXPECT_EQ(def.fields[62].size, 30);
        EXPECT_EQ(def.fields[64].name, "NationalNom");
        EXPECT_EQ(def.fields[65].name, "WorldNom");
        // Added after the others, so older files differ only by lacking it.
        EXPECT_EQ(def.fields[66].name, "SecFrac");
        EXPECT_EQ(def.fields[66].type, store::FieldType::String);
        EXPECT_EQ(def.fields[66].size, 2);

        // Five means the primary key and the four named orders.
        ASSERT_EQ(def.indexes.size(), 5u);
        EXPECT_EQ(def.primaryKey()->fields, "MemNo;Letters;Year;RingNo");
        EXPECT_TRUE(def.findIndex("VelKimberley")->descending);
        EXPECT_EQ(def.findIndex("MemKimberley")->fields, "MemNo;Velocity");
        EXPECT_TRUE(def.findIndex("MemKimberley")->descending);
        EXPECT_TRUE(def.findIndex("SpesKimberley")->caseInsensitive);
        EXPECT_FALSE(def.findIndex("SpesKimberley")->descending);
        EXPECT_EQ(def.findIndex("ClubKimberley")->fields, c.clubOrder);
        EXPECT_TRUE(def.findIndex("ClubKimberley")->descending);
    }
}

// The fastest bird comes first in the velocity order, as the renumbering needs.
TEST(RaceFileDef, VelocityOrderIsFastestFirst)
{
    testsupport::TempFolder folder;
    store::Table race(folder.str(), "Kimberley");
    race.createTable(catalogue::raceFileDef("Kimberley", race::Level::Club));
    race.open();
    // The three rows have the same member and no Letters or Year, so RingNo alone keeps their keys
    // apart. They are entered in an order that is neither rising nor falling in speed, so the
    // result cannot come from the order of entry.
    for (const auto& [ring, velocity] : {std::pair{"1", 1200.5}, std::pair{"2", 1350.25}, std::pair{"3", 990.0}}) {
        race.append();
        race.setString("MemNo", "7");
        race.setString("RingNo", ring);
        race.setFloat("Velocity", velocity);
        race.post();
    }
    race.close();
    // The index is chosen while the table is closed and takes effect with the next open. Walking
    // from first to eof then gives 1350.25, 1200.5 and 990.0, which are rings 2, 1 and 3.
    race.setIndexName(catalogue::raceIndexNames("Kimberley").velocity);
    race.open();
    std::vector<std::string> rings;
    for (race.first(); !race.eof(); race.next())
        rings.push_back(race.asString("RingNo"));
    EXPECT_EQ(rings, (std::vector<std::string>{"2", "1", "3"}));
}
