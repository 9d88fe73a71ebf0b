#include "member_clubs_fixture.h"

#include "app/club_list.h"
#include "organisation/organisation_opening.h"
#include "catalogue/organisation_alias.h"
#include "file_bytes.h"
#include "killed_run.h"
#include "store/engine.h"
#include "store/errors.h"

#include <filesystem>
#include <random>

using Column = std::vector<std::string>;

TEST_F(MemberClubsTest, RebuildKeepsTheNamesAndEmptiesEverythingElse)
{
    addRow("OldClubs", {{"OrgName", "Gone Lofts"}});   // from an earlier showing
    addRow("Clubs", {{"OrgName", "Kestrels"}, {"ClubPoint", "7"}, {"ChangedName", "Hawks"}});
    addClub("Eagles");

    store::Table clubs(catalogue::organisationAlias, app::clubsTable);
    app::rebuildClubList(clubs, m_level);

    EXPECT_TRUE(clubs.isOpen());
    EXPECT_EQ(column("OldClubs", "OrgName"), (Column{"Eagles", "Kestrels"}));
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagles", "Kestrels"}));
    EXPECT_EQ(column("Clubs", "ChangedName"), (Column{"", ""}));
    EXPECT_EQ(column("Clubs", "ClubPoint"), (Column{"", ""}));
}

TEST_F(MemberClubsTest, RebuildGivesTheListItsCatalogueLayout)
{
    // A list left with an older layout: one field, no index on the points.
    store::TableDef older;
    older.fields = {{"OrgName", store::FieldType::String, 30}};
    store::IndexDef key;
    key.fields = "OrgName";
    key.primary = true;
    older.indexes = {key};
    store::Table(folder(), "Clubs").createTable(older);
    addRow("Clubs", {{"OrgName", "Eagles"}});

    store::Table clubs(catalogue::organisationAlias, app::clubsTable);
    app::rebuildClubList(clubs, m_level);

    const store::TableDef& def = clubs.definition();
    ASSERT_EQ(def.fields.size(), 3u);
    EXPECT_EQ(def.fields[2].name, "ChangedName");
    EXPECT_NE(def.findIndex("PointDex"), nullptr);
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagles"}));
}

// A run killed between a commit to the old names and the mark naming its log
// leaves a log no opening takes for the table's own. The old names are made anew,
// so the rebuild goes on as if it were not there.
TEST_F(MemberClubsTest, ALogLeftBesideTheOldNamesStopsNoRebuild)
{
    addClub("Eagles");
    const std::string oldClubs = (std::filesystem::path(folder()) / "OldClubs.db").string();
    std::string log;
    {
        store::Table t(folder(), app::oldClubsTable);
        t.open();
        t.append();
        t.setString("OrgName", "Gone Lofts");
        t.post();
        log = testsupport::readBytes(oldClubs + "-wal");
    }
    ASSERT_FALSE(log.empty());
    ASSERT_FALSE(std::filesystem::exists(oldClubs + "-walmark"));
    testsupport::writeBytes(oldClubs + "-wal", log);

    store::Table clubs(catalogue::organisationAlias, app::clubsTable);
    app::rebuildClubList(clubs, m_level);

    EXPECT_EQ(column("OldClubs", "OrgName"), (Column{"Eagles"}));
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagles"}));
}

// With one of the files it writes marked read-only, or their folder so marked,
// the rebuild is refused by name before it writes anything, whoever runs.
TEST_F(MemberClubsTest, AMarkedTableStopsTheRebuildBeforeAnyFileChanges)
{
    addClub("Eagles");
    addRow("OldClubs", {{"OrgName", "Gone Lofts"}});
    store::engine().closeAll();
    store::engine().addAlias(catalogue::organisationAlias, folder());
    namespace fs = std::filesystem;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const std::pair<const char*, std::string> marks[] = {
        {"the list", "Clubs.db"}, {"the old names", "OldClubs.db"}, {"the folder", ""}};
    for (const auto& [what, file] : marks) {
        SCOPED_TRACE(what);
        const fs::path marked = file.empty() ? fs::path(folder()) : fs::path(folder()) / file;
        fs::permissions(marked, writable, fs::perm_options::remove);
        const auto before = testsupport::folderBytes(folder());
        std::string told = "nothing";
        try {
            store::Table clubs(catalogue::organisationAlias, app::clubsTable);
            app::rebuildClubList(clubs, m_level);
        } catch (const store::EngineError& e) {
            told = e.what();
        }
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, folder());
        EXPECT_NE(told.find("read-only"), std::string::npos) << told;
        EXPECT_NE(told.find(marked.string()), std::string::npos) << told;
        EXPECT_TRUE(testsupport::folderBytes(folder()) == before) << "the folder changed";
        fs::permissions(marked, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(column("OldClubs", "OrgName"), (Column{"Gone Lofts"}));
}

// Killed at random moments of rebuilds, one after another: the list is always
// the old one or the new one, every name there.
TEST_F(MemberClubsTest, AKilledRebuildLeavesEveryName)
{
    Column names;
    {
        store::Table clubs(folder(), app::clubsTable);
        clubs.open();
        store::Transaction unit(clubs);
        for (int n = 0; n < 1500; ++n) {
            names.push_back("Club " + std::to_string(10000 + n));
            clubs.append();
            clubs.setString("OrgName", names.back());
            clubs.post();
        }
        unit.commit();
    }
    std::mt19937 random(1412);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, folder());
        testsupport::runKilledAtRandom(static_cast<unsigned>(2000 + random() % 250000), [&] {
            store::Table clubs(catalogue::organisationAlias, app::clubsTable);
            app::rebuildClubList(clubs, m_level);
        });
        EXPECT_EQ(column("Clubs", "OrgName"), names);
    }
}
