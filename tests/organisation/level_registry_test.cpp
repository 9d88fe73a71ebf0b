/*
 * Checks how an organisation is added below a base folder: the level's registry gets a row and the
 * level's folder gets a subfolder, or neither happens when the place is refused. Also covers the
 * path built from a level and a name, and the caption shown for a folder.
 */
#include "organisation/level_registry.h"
#include "organisation/organisation_facts.h"

#include "private_home.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

TEST(LevelRegistry, AddingMakesTheFolderAndOneRowPerName)
{
    testsupport::TempFolder base;
    store::Table work;
    organisation::createMissingRegistries(work, base.str());
    store::Table registry;
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Highveld").outcome,
              organisation::AddOutcome::Added);
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Bushveld").outcome,
              organisation::AddOutcome::Added);
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Highveld").outcome,
              organisation::AddOutcome::AlreadyUsed);
    EXPECT_TRUE(fs::is_directory(base / "PavFed" / "Highveld"));
    // Bushveld was added second but is listed first, and the repeated Highveld left no second row.
    EXPECT_EQ(organisation::registryNames(registry), (std::vector<std::string>{"Bushveld", "Highveld"}));
}

// The level folder a link another member laid, to the member's Documents or
// private organisation: adding names the link, makes nothing where it leads and
// adds no row.
TEST(LevelRegistry, ALevelFolderThatIsAnotherMembersLinkGetsNoFolderMade)
{
    testsupport::TempFolder base;
    store::Table work;
    organisation::createMissingRegistries(work, base.str());
    const testsupport::PrivateHome home(base / "home", {base / "Unions.db"});
    for (const fs::path& target : {home.documents, home.organisation}) {
        SCOPED_TRACE(target.string());
        // Taken before the link is laid, so anything made through it in the member's home would
        // show up in the comparison below.
        const auto before = home.snapshot();
        ASSERT_EQ(testsupport::layOthersLink(target, base / "PavFed"), "");
        store::Table registry;
        const auto added = organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Highveld");
        EXPECT_EQ(added.outcome, organisation::AddOutcome::FolderRefused);
        const std::string folder = (base / "PavFed" / "Highveld").string();
        const std::string told = "Cannot create folder " + folder + ": The link " + (base / "PavFed").string();
        // Tests for a prefix: the message must begin with this text, and what follows it is left
        // open.
        EXPECT_EQ(added.refusal.rfind(told, 0), 0u) << added.refusal;
        EXPECT_FALSE(registry.isOpen());
        EXPECT_EQ(home.snapshot(), before);
        // Removes the link itself and not what it leads to, which frees the path for the next
        // target's link.
        fs::remove(base / "PavFed");
    }
}

// A bad name throws instead of giving a path, so nothing can be made outside the level's folder.
// The backslash is refused as well, though Linux would allow it in a file name.
TEST(LevelRegistry, NoPathIsBuiltFromANameThatIsNoFolderName)
{
    testsupport::TempFolder base;
    for (const char* bad : {"../../victim", "..", ".", "a/b", "a\\b", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(organisation::organisationFolder(base.str(), race::Level::Club, bad), std::invalid_argument);
    }
    EXPECT_EQ(organisation::organisationFolder(base.str(), race::Level::Combine, "Vaal"),
              (base / "PavComb" / "Vaal").string());
}

TEST(OrganisationFacts, FolderCaptionAsksForAReentryWithoutAFolder)
{
    EXPECT_EQ(organisation::folderCaption(""), organisation::noFolderCaption);
    EXPECT_EQ(organisation::folderCaption("/x/PavClub/Kestrels"), "/x/PavClub/Kestrels");
}
