// Creating race files: one creator for every subsystem, the name rule first,
// and a race file already there never made again.
#include "race/race_file.h"

#include "catalogue/race_file.h"
#include "race_folder.h"
#include "store/table.h"

#include <filesystem>

namespace {

using RaceFileCreation = RaceFolder;

// Creates one file per level and reads its definition back through the store. Of what is compared
// here, the club index alone depends on the level: it leads with FedName at Combine and with
// ClubName at the other three.
TEST_F(RaceFileCreation, LayoutPerLevel)
{
    struct Case { race::Level level; const char* clubOrder; };
    const Case cases[] = {
        {race::Level::Club, "ClubName;Velocity"},
        {race::Level::Division, "ClubName;Velocity"},
        {race::Level::Federation, "ClubName;Velocity"},
        {race::Level::Combine, "FedName;Velocity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        // The level code gives each level a file of its own, since a second call for the same name
        // would leave the first layout in place.
        const std::string name = std::string("Kimberley ") + race::levelCode(c.level);
        ASSERT_EQ(race::createRaceFile(folder(), name, c.level), std::nullopt);
        ASSERT_TRUE(race::raceFileExists(folder(), name));

        store::Table made(folder(), name);
        made.open();
        const store::TableDef& def = made.definition();
        // With 67 fields, index 66 is the last one, so this also pins `SecFrac` to the end, which
        // makeRaceFileWithoutSecFrac relies on.
        ASSERT_EQ(def.fields.size(), 67u);
        EXPECT_EQ(def.fields[64].name, "NationalNom");
        EXPECT_EQ(def.fields[66].name, "SecFrac");
        EXPECT_EQ(def.fields[66].size, 2);
        ASSERT_EQ(def.indexes.size(), 5u);
        const auto names = catalogue::raceIndexNames(name);
        EXPECT_EQ(def.primaryKey()->fields, "MemNo;Letters;Year;RingNo");
        for (const auto& index : {names.velocity, names.member, names.special, names.club})
            EXPECT_NE(def.findIndex(index), nullptr) << index;
        EXPECT_EQ(def.findIndex(names.club)->fields, c.clubOrder);
    }
}

TEST_F(RaceFileCreation, RefusedNamesMakeNothing)
{
    createTables();
    // Counting moves the directory iterator to its end, so the second count below starts from a
    // new one.
    const auto before = std::distance(std::filesystem::directory_iterator(m_folder.path()),
                                      std::filesystem::directory_iterator());
    for (const std::string& name :
         std::vector<std::string>{"", "  ", std::string(22, 'R'), "Kimberley 1/2", "FixList", "membersList1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(race::createRaceFile(folder(), name, race::Level::Club).has_value());
        // FixList is in the folder by now, so false here also means that a catalogue table does
        // not count as a race file.
        EXPECT_FALSE(race::raceFileExists(folder(), name));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              before);
    store::Table fixList(folder(), "FixList");   // the catalogue's table, not a race file made over it
    fixList.open();
    EXPECT_TRUE(fixList.hasField("VarLimit"));
    EXPECT_FALSE(fixList.hasField("Velocity"));
}

TEST_F(RaceFileCreation, ARaceFileAlreadyThereKeepsItsRows)
{
    ASSERT_EQ(race::createRaceFile(folder(), "Beaufort", race::Level::Club), std::nullopt);
    addRow("Beaufort", {{"MemNo", "7"}, {"RingNo", "123"}, {"MemberName", "Botha"}});
    // A file already there is no problem to report, even when another level is asked for. Botha's
    // row shows it was not made afresh.
    ASSERT_EQ(race::createRaceFile(folder(), "Beaufort", race::Level::Combine), std::nullopt);
    EXPECT_EQ(column("Beaufort", "MemberName"), std::vector<std::string>{"Botha"});
}

}
