// The settled races and their files: what renames reach and the league counts.
#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "race/settled_races.h"
#include "store/table.h"
#include "program_state.h"
#include "table_rows.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

class SettledRaces : public ::testing::Test {
protected:
    void SetUp() override { catalogue::createCatalogueTables(m_folder.str(), {race::Level::Club, 1, 2026}); }

    void addRace(const std::string& name, const std::string& type, const std::string& flown, bool withFile)
    {
        testsupport::addRow(m_folder.str(), "RaceMap1", {{"RaceName", name}, {"RaceType", type}, {"Flown", flown}});
        if (withFile)
            store::Table(m_folder.str(), name).createTable(catalogue::raceFileDef(name, race::Level::Club));
    }

    testsupport::ProgramState m_state;
    testsupport::TempFolder m_folder;
};

}

TEST_F(SettledRaces, OnlyRacesOfTheFlagWithAFileEachOnceInProgrammeOrder)
{
    addRace("Kimberley", "Old Birds", "Y", true);
    addRace("Beaufort", "Old Birds", "Y", true);
    addRace("Kimberley", "Young Birds", "Y", true);   // one file for both race types
    addRace("Open", "Old Birds", "N", true);
    addRace("Unflown", "Old Birds", "", true);
    addRace("Lost", "Old Birds", "Y", false);         // its file has gone
    addRace("Lost/Found", "Old Birds", "Y", false);   // a name no file can carry
    addRace("Lower", "Old Birds", "y", true);         // not "Y"
    EXPECT_EQ(race::settledRaceFiles(m_folder.str()), (std::vector<std::string>{"Beaufort", "Kimberley"}));
    EXPECT_TRUE(race::hasSettledRace(m_folder.str()));
    // The open races the same way: "N" exactly.
    addRace("Open", "Young Birds", "N", false);   // its file is there already
    addRace("Small", "Old Birds", "n", true);
    EXPECT_EQ(race::raceFilesFlown(m_folder.str(), race::Flown::Open), std::vector<std::string>{"Open"});
}

TEST_F(SettledRaces, NoneSettled)
{
    addRace("Open", "Old Birds", "N", true);
    EXPECT_TRUE(race::settledRaceFiles(m_folder.str()).empty());
    EXPECT_FALSE(race::hasSettledRace(m_folder.str()));
}
