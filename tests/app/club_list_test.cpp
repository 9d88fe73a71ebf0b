#include "member_clubs_fixture.h"

#include "app/club_list.h"
#include "organisation/organisation_opening.h"
#include "catalogue/organisation_alias.h"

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
