#include "member_clubs_fixture.h"

#include "app/club_rename.h"
#include "organisation/organisation_opening.h"
#include "catalogue/organisation_alias.h"

#include <algorithm>

namespace {

using Column = std::vector<std::string>;

// Two clubs on the list, a member of each and one without a club, and three races:
// settled "Ridge", open "Open" and unflown "Unflown". Each race file names Eagles in
// one of the four name fields of rows 1-4, in all of them in row 5, and nowhere in
// row 6.
class ClubRenameTest : public MemberClubsTest {
protected:
    void SetUp() override
    {
        MemberClubsTest::SetUp();
        addClub("Eagles");
        addClub("Kestrels");
        addMember("1", "Eagles");
        addMember("2", "Kestrels");
        addMember("3", "");
        for (const auto& [race, flown] : {std::pair{"Ridge", "Y"}, {"Open", "N"}, {"Unflown", ""}}) {
            addRace(race, flown);
            const char* fields[] = {"OrgName", "ClubName", "FedName", "DivName"};
            for (int row = 1; row <= 6; ++row) {
                testsupport::FieldValues values{{"MemNo", std::to_string(row)}};
                for (int f = 0; f < 4; ++f)
                    values.emplace_back(fields[f], row == f + 1 || row == 5 ? "Eagles" : "Kestrels");
                addRow(race, values);
            }
        }
        addDistance("1", "Eagles");
        addDistance("2", "Kestrels");
        addPoints("1", "Eagles");
        addPoints("2", "Kestrels");
    }

    // The cascade over the list as it stands in the folder.
    // `clashingNew` gets the new name of the rename that stopped it, if one did.
    bool rename(std::string* clashingNew = nullptr)
    {
        store::Table clubs(catalogue::organisationAlias, "Clubs");
        clubs.open();
        app::ClubRenameCascade cascade(clubs);
        if (clashingNew && cascade.clash())
            *clashingNew = cascade.clash()->newName;
        return cascade.run();
    }
    const std::vector<std::string> races{"Ridge", "Open", "Unflown"};
};

}

TEST_F(ClubRenameTest, OneRenameReachesExactlyTheRowsThatNamedTheClub)
{
    setChanged("Eagles", "Eagle Lofts");
    ASSERT_TRUE(rename());

    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagle Lofts", "Kestrels"}));
    EXPECT_EQ(column("Clubs", "ChangedName"), (Column{"Eagle Lofts", ""}));
    EXPECT_EQ(column("MembersList1", "OrgName"), (Column{"Eagle Lofts", "Kestrels", ""}));
    EXPECT_EQ(column("DistanceRecord", "OrgName"), (Column{"Eagle Lofts", "Kestrels"}));
    EXPECT_EQ(column("MainPointsRecord1", "OrgName"), (Column{"Eagle Lofts", "Kestrels"}));

    // Each of the four fields is renamed on its own; open and unflown races keep the old name.
    const std::string e = "Eagle Lofts", k = "Kestrels";
    struct Case { const char* field; Column settled; };
    const Case cases[] = {
        {"OrgName", {e, k, k, k, e, k}},
        {"ClubName", {k, e, k, k, e, k}},
        {"FedName", {k, k, e, k, e, k}},
        {"DivName", {k, k, k, e, e, k}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(column("Ridge", c.field), c.settled);
        Column unchanged = c.settled;
        for (auto& v : unchanged)
            if (v == e)
                v = "Eagles";
        EXPECT_EQ(column("Open", c.field), unchanged);
        EXPECT_EQ(column("Unflown", c.field), unchanged);
    }
}

TEST_F(ClubRenameTest, EveryRenameIsAppliedOnceWhateverOrderTheNewNamesTake)
{
    // Eagles' new name sorts after Kestrels, whose own new name sorts before both.
    setChanged("Eagles", "Zulu Lofts");
    setChanged("Kestrels", "Albatross");
    ASSERT_TRUE(rename());
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Albatross", "Zulu Lofts"}));
    EXPECT_EQ(column("MembersList1", "OrgName"), (Column{"Zulu Lofts", "Albatross", ""}));
    EXPECT_EQ(column("Ridge", "DivName"), (Column{"Albatross", "Albatross", "Albatross", "Zulu Lofts", "Zulu Lofts", "Albatross"}));
    EXPECT_EQ(column("MainPointsRecord1", "OrgName"), (Column{"Zulu Lofts", "Albatross"}));
}

TEST_F(ClubRenameTest, NamesGivenUpInTheSameOkMayBeTaken)
{
    const std::string e = "Eagles", k = "Kestrels";
    struct Case {
        const char* what;
        std::string eagles, kestrels;   // the typed new names
        std::string eaglesNow, kestrelsNow;   // what the rows of each club are called after OK
    };
    const Case cases[] = {
        {"a swap", k, e, k, e},
        {"a chain onto a name renamed away", k, "Hawks", k, "Hawks"},
        {"a chain the other way in key order", "Falcons", e, "Falcons", e},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = everything(races);
        setChanged("Eagles", c.eagles);
        setChanged("Kestrels", c.kestrels);
        ASSERT_TRUE(rename());
        std::vector<std::string> onList{c.eaglesNow, c.kestrelsNow};
        std::sort(onList.begin(), onList.end());
        EXPECT_EQ(column("Clubs", "OrgName"), onList);
        EXPECT_EQ(column("MembersList1", "OrgName"), (Column{c.eaglesNow, c.kestrelsNow, ""}));
        EXPECT_EQ(column("DistanceRecord", "OrgName"), (Column{c.eaglesNow, c.kestrelsNow}));
        EXPECT_EQ(column("MainPointsRecord1", "OrgName"), (Column{c.eaglesNow, c.kestrelsNow}));
        // Each race row's fields were renamed each once: Eagles in rows 1-4 field by field and in row 5.
        const std::string& en = c.eaglesNow;
        const std::string& kn = c.kestrelsNow;
        EXPECT_EQ(column("Ridge", "OrgName"), (Column{en, kn, kn, kn, en, kn}));
        EXPECT_EQ(column("Ridge", "DivName"), (Column{kn, kn, kn, en, en, kn}));
        EXPECT_EQ(column("Open", "OrgName"), (Column{e, k, k, k, e, k}));

        // Back as it was, for the next case.
        store::Table clubs(catalogue::organisationAlias, "Clubs");
        clubs.open();
        for (clubs.first(); !clubs.eof(); clubs.next()) {
            clubs.edit();
            clubs.setString("ChangedName", clubs.asString("OrgName") == en ? e : k);
            clubs.post();
        }
        clubs.close();
        ASSERT_TRUE(rename());
        setChanged("Eagles", "");
        setChanged("Kestrels", "");
        EXPECT_EQ(everything(races), before);
    }
}

TEST_F(ClubRenameTest, ARenameOntoATakenNameChangesNothingAnywhere)
{
    addClub("Hawks");
    struct Case { const char* what; std::string eagles, kestrels, clashingNew; };
    const Case cases[] = {
        {"onto a name that stays on the list", "Hawks", "", "Hawks"},
        {"two onto one name", "Falcons", "Falcons", "Falcons"},
        {"onto a name that stays, in a chain", "Kestrels", "Hawks", "Hawks"},
    };
    const auto before = everything(races);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setChanged("Eagles", c.eagles);
        setChanged("Kestrels", c.kestrels);
        const auto pending = everything(races);
        std::string clashingNew;
        EXPECT_FALSE(rename(&clashingNew));
        EXPECT_EQ(clashingNew, c.clashingNew);
        EXPECT_EQ(everything(races), pending);
    }
    setChanged("Eagles", "");
    setChanged("Kestrels", "");
    EXPECT_EQ(everything(races), before);
}

TEST_F(ClubRenameTest, ASettledRaceWithoutItsFileIsPassedOver)
{
    addRace("Lost", "Y", {}, false);   // before "Ridge" in the programme's order
    addRace("Lost/Found", "Y", {}, false);   // a name no file can carry
    setChanged("Eagles", "Eagle Lofts");
    ASSERT_TRUE(rename());
    EXPECT_EQ(column("Ridge", "ClubName"), (Column{"Kestrels", "Eagle Lofts", "Kestrels", "Kestrels", "Eagle Lofts", "Kestrels"}));
    EXPECT_EQ(column("MainPointsRecord1", "OrgName"), (Column{"Eagle Lofts", "Kestrels"}));
    EXPECT_FALSE(store::Table(folder(), "Lost").exists());
}

TEST_F(ClubRenameTest, RowsThatNameNoOtherClubRenameNothing)
{
    // Member 3 has no club: a blank name renamed would reach it.
    struct Case { const char* what; std::string name, changed; };
    const Case cases[] = {
        {"a row without a name", "", "Hawks"},
        {"a row renamed to itself", "Falcons", "Falcons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addClub(c.name, c.changed);
        const auto before = everything(races);
        store::Table clubs(catalogue::organisationAlias, "Clubs");
        clubs.open();
        app::ClubRenameCascade cascade(clubs);
        EXPECT_TRUE(cascade.renames().empty());
        EXPECT_TRUE(cascade.run());
        clubs.close();
        EXPECT_EQ(everything(races), before);
    }
}
