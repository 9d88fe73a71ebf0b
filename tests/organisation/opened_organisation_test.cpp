// What an opening found goes with the organisation: handed over by the opening,
// another organisation's answer once that one is opened, gone once it is left.
// And the race files the programme names are looked at by the opening as the
// catalogue's own tables are: a link to a stick not plugged in stops it by name.
#include "organisation/opened_organisation.h"
#include "organisation/organisation_opening.h"

#include "catalogue_folder.h"
#include "store/engine.h"
#include "store/errors.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class OpenedOrganisation : public CatalogueFolder {
protected:
    void TearDown() override
    {
        store::engine().closeAll();
        organisation::leaveOrganisation();
    }
    // Opens the organisation in `folder`; what it tells, or the engine's refusal.
    static std::string open(const std::string& folder)
    {
        store::Table filesData;
        try {
            const auto opening = organisation::openOrganisation({race::Level::Club, folder, 1}, filesData);
            return opening.shownOnly;
        } catch (const store::EngineError& refused) {
            return refused.what();
        }
    }
};

}

TEST_F(OpenedOrganisation, WhatTheOpeningFoundGoesWithTheOrganisationAndIsGoneWhenItIsLeft)
{
    apply();
    store::engine().closeAll();
    testsupport::TempFolder otherBase;
    const std::string archive = (otherBase.path() / "Archive").string();
    fs::create_directories(archive);
    fs::copy(folder(), archive, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(archive))
        ASSERT_EQ(::chmod(entry.path().c_str(), 0444), 0);

    EXPECT_FALSE(organisation::openedOrganisation().has_value());
    EXPECT_NE(open(archive), "");
    ASSERT_TRUE(organisation::openedOrganisation().has_value());
    EXPECT_EQ(organisation::openedOrganisation()->folder, archive);
    EXPECT_EQ(organisation::openedOrganisation()->onlyShown, platform::ChangeRefusal::FileMarkedByMode);
    EXPECT_TRUE(organisation::openOrganisationOnlyShown());

    EXPECT_EQ(open(folder()), "");
    ASSERT_TRUE(organisation::openedOrganisation().has_value());
    EXPECT_EQ(organisation::openedOrganisation()->folder, folder());
    EXPECT_FALSE(organisation::openOrganisationOnlyShown());

    EXPECT_NE(open(archive), "");
    organisation::leaveOrganisation();
    EXPECT_FALSE(organisation::openedOrganisation().has_value());
    EXPECT_FALSE(organisation::openOrganisationOnlyShown());
}

TEST_F(OpenedOrganisation, ARaceFileLinkedToNothingIsNamedAtTheOpening)
{
    apply();
    addRow("RaceMap1", {{"RaceName", "Beaufort"}, {"RaceType", "Normal Program Races"}});
    addRow("RaceMap1", {{"RaceName", "Colesberg"}, {"RaceType", "Normal Program Races"}});   // never opened
    store::engine().closeAll();
    const std::string link = folder() + "/Beaufort.db";
    const std::string stick = base() + "/stick/Beaufort.db";
    fs::create_symlink(stick, link);
    const std::string said = "The table " + link + " is a link to " + stick
        + ", which is not there. Plug in or mount what holds it, or remove the link.";
    EXPECT_EQ(open(folder()), said);
    fs::remove(link);
    EXPECT_EQ(open(folder()), "");
}
