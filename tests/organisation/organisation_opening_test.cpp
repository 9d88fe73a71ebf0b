// What an opening found is the open organisation's register's answer: the engines
// ask it and find what the opening returned, another organisation's once that one
// is opened, and the same while the register stays open, whatever became of its
// file since. And the race files the programme names are looked at by the opening
// as the catalogue's own tables are: a link to a stick not plugged in stops it by
// name, and a table laid with SQL of its own is refused by name before any of it runs.
// Once open, the organisation is the folder its claim holds, whatever its name
// leads to since, and an opening stopped part way leaves the alias there.
#include "organisation/organisation_opening.h"

#include "catalogue/organisation_alias.h"
#include "organisation/organisation_facts.h"

#include "catalogue_folder.h"
#include "file_bytes.h"
#include "planted_sql.h"
#include "small_disk.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "table_rows.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class OpenedOrganisation : public CatalogueFolder {
protected:
    void TearDown() override
    {
        store::engine().closeAll();
        organisation::leaveOrganisation();
    }
    // Opens the organisation in `folder`, its register held as the main window
    // holds it; what it tells, or the engine's refusal.
    std::string open(const std::string& folder) { return opening(folder).shownOnly; }
    organisation::Opening opening(const std::string& folder)
    {
        try {
            return organisation::openOrganisation({race::Level::Club, folder, 1}, m_held);
        } catch (const store::EngineError& refused) {
            organisation::Opening failed;
            failed.shownOnly = refused.what();
            return failed;
        }
    }
    static bool onlyShown() { return organisation::onlyShown(catalogue::organisationAlias); }

    store::Table m_held;
};

}

TEST_F(OpenedOrganisation, TheEnginesFindWhatTheOpeningFoundUntilTheNextOpening)
{
    apply();
    store::engine().closeAll();
    testsupport::TempFolder otherBase;
    const std::string archive = (otherBase.path() / "Archive").string();
    fs::create_directories(archive);
    fs::copy(folder(), archive, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(archive))
        ASSERT_EQ(::chmod(entry.path().c_str(), 0444), 0);

    const organisation::Opening shown = opening(archive);
    EXPECT_NE(shown.shownOnly, "");
    EXPECT_EQ(shown.onlyShown, platform::ChangeRefusal::FileMarkedByMode);
    EXPECT_TRUE(onlyShown());
    // Made writable while open: its tables were not brought up to date, so it
    // stays only shown until it is opened again.
    ASSERT_EQ(::chmod((archive + "/FilesData.db").c_str(), 0644), 0);
    EXPECT_TRUE(onlyShown());

    const organisation::Opening changed = opening(folder());
    EXPECT_EQ(changed.shownOnly, "");
    EXPECT_EQ(changed.onlyShown, platform::ChangeRefusal::None);
    EXPECT_FALSE(onlyShown());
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

// A table of the club laid with SQL of its own stops the opening by name before
// any of it runs, even a layout that never ends, and is left byte for byte. The
// opening runs in a child the alarm ends, so a hang fails the test.
TEST_F(OpenedOrganisation, ATableWithSqlOfItsOwnIsRefusedByNameAtTheOpening)
{
    apply();
    const std::string path = folder() + "/FilesData.db";
    store::engine().closeAll();
    const std::string genuine = testsupport::readBytes(path);
    for (const auto& c : testsupport::sqlThatWouldRun()) {
        SCOPED_TRACE(c.what);
        testsupport::writeBytes(path, genuine);
        ASSERT_EQ(testsupport::plantSql(path, c.sql), "");
        const std::string planted = testsupport::readBytes(path);
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            return open(folder());
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output.rfind("FilesData.db " + std::string(c.named) + " that this program does not make", 0),
                  0u)
            << run.output;
        EXPECT_EQ(testsupport::readBytes(path), planted);
    }
    testsupport::writeBytes(path, genuine);
    EXPECT_EQ(open(folder()), "");
}

// Once open, the organisation is the folder its claim holds: its name moved away
// and a link of the user's own laid there, to another organisation of theirs,
// leads no table there, not even one first opened since.
TEST_F(OpenedOrganisation, ItsNameLeadingElsewhereOnceItIsOpenLeadsNoTableThere)
{
    apply();
    store::engine().closeAll();
    testsupport::TempFolder otherBase;
    const fs::path other = otherBase.path() / "Private";
    fs::copy(folder(), other, fs::copy_options::recursive);
    const auto otherBefore = testsupport::treeBytes(other);
    ASSERT_EQ(open(folder()), "");
    // No table open: the claim alone holds the folder.
    store::closeAndUnbind(m_held);

    const std::string moved = folder() + " moved";
    fs::rename(folder(), moved);
    fs::create_symlink(other, folder());
    testsupport::addRow(catalogue::organisationAlias, "RaceMap1",
                        {{"RaceName", "Beaufort"}, {"RaceType", "Normal Program Races"}});

    EXPECT_EQ(testsupport::treeBytes(other), otherBefore);
    organisation::leaveOrganisation();
    store::engine().closeAll();
    EXPECT_EQ(testsupport::column(moved, "RaceMap1", "RaceName"), std::vector<std::string>{"Beaufort"});
}

// An opening stopped after every table closed leaves the alias at the folder it
// opened: a window still open then names the organisation's own tables.
TEST_F(OpenedOrganisation, AnOpeningStoppedOnceTheTablesClosedLeavesTheAliasAtItsFolder)
{
    apply();
    store::engine().closeAll();
    testsupport::writeBytes(folder() + "/.jobs", "not a folder");
    EXPECT_EQ(open(folder()), folder() + "/.jobs is a file, not a folder; nothing was read or written there. Move it "
                                         "away or remove it, then try again.");
    ASSERT_TRUE(store::engine().hasAlias(catalogue::organisationAlias));
    EXPECT_EQ(store::engine().aliasFolder(catalogue::organisationAlias), folder());
}
