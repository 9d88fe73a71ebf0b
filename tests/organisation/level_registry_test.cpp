#include "organisation/level_registry.h"
#include "organisation/organisation_facts.h"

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
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Highveld"),
              organisation::AddOutcome::Added);
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Bushveld"),
              organisation::AddOutcome::Added);
    EXPECT_EQ(organisation::addOrganisation(registry, base.str(), race::Level::Federation, "Highveld"),
              organisation::AddOutcome::AlreadyUsed);
    EXPECT_TRUE(fs::is_directory(base / "PavFed" / "Highveld"));
    EXPECT_EQ(organisation::registryNames(registry), (std::vector<std::string>{"Bushveld", "Highveld"}));
}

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
