// An organisation only some of whose tables are marked read-only, in a folder
// that takes writes: a marked scratch table is made anew in the run's own folder
// and left as it lies, with nothing said; a marked register of tables makes the
// opening one that only shows, and its message counts the marked tables.
#include "organisation/organisation_opening.h"

#include "file_bytes.h"
#include "store/engine.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class PartlyMarked : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::Table filesData;
        organisation::openOrganisation({race::Level::Club, m_folder.str(), 1}, filesData);
        store::engine().closeAll();
        organisation::leaveOrganisation();
    }
    void TearDown() override
    {
        store::engine().closeAll();
        organisation::leaveOrganisation();
    }
    organisation::Opening open()
    {
        store::Table filesData;
        return organisation::openOrganisation({race::Level::Club, m_folder.str(), 1}, filesData);
    }
    fs::path table(const char* name) const { return m_folder / (std::string(name) + ".db"); }

    testsupport::TempFolder m_folder;
};

TEST_F(PartlyMarked, AMarkedScratchTableIsMadeInTheRunsFolderAndLeftAsItLies)
{
    ASSERT_EQ(::chmod(table("OldClubs").c_str(), 0444), 0);
    const std::string bytes = testsupport::readBytes(table("OldClubs"));
    const organisation::Opening opening = open();
    EXPECT_EQ(opening.shownOnly, "");
    EXPECT_EQ(opening.onlyShown, platform::ChangeRefusal::None);
    const fs::path aside = store::Table("Pavset1", "OldClubs").folder();
    EXPECT_NE(aside, m_folder.path());
    EXPECT_TRUE(fs::exists(aside / "OldClubs.db"));
    EXPECT_EQ(store::Table("Pavset1", "ClubTemp").folder(), m_folder.str());
    EXPECT_TRUE(testsupport::readBytes(table("OldClubs")) == bytes) << "the marked table was written";
    organisation::leaveOrganisation();
    EXPECT_FALSE(fs::exists(aside));
}

TEST_F(PartlyMarked, AMarkedRegisterOfTablesOpensToShowAndCountsTheMarked)
{
    for (const char* name : {"FilesData", "MembersList1"})
        ASSERT_EQ(::chmod(table(name).c_str(), 0444), 0);
    const auto before = testsupport::folderBytes(m_folder.path());
    const organisation::Opening opening = open();
    EXPECT_EQ(opening.onlyShown, platform::ChangeRefusal::FileMarkedByMode);
    EXPECT_NE(opening.shownOnly.find("can only be shown in part: 2 of its "), std::string::npos) << opening.shownOnly;
    EXPECT_NE(opening.shownOnly.find(" tables are marked read-only"), std::string::npos) << opening.shownOnly;
    store::engine().closeAll();
    EXPECT_EQ(testsupport::folderBytes(m_folder.path()), before);
}

}
