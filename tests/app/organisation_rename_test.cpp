/*
 * Runs the rename of an organisation from Kestrels to Falcons at each of four levels and checks
 * which name columns change. A test first lays down members and races, then calls run(), which
 * posts the edited FixList row through the cascade, and last reads whole columns back. Rows that
 * must keep their old names sit beside those that must change, so a rename reaching too far fails
 * as surely as one falling short.
 */
#include "fixed_information_fixture.h"

#include "organisation/organisation_opening.h"
#include "app/organisation_rename.h"
#include "catalogue/organisation_alias.h"
#include "store/table.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

const std::vector<std::string> nameFields{"ClubName", "DivName", "FedName", "CombName", "OrgName"};

// A race file row naming every level, and OrgName, as given.
FixedInformationTest::Row raceRow(const std::string& memNo, const std::string& names, const std::string& orgName)
{
    // MemNo identifies the row; the loop gives four of the name fields one value and OrgName its
    // own, so a row can disagree with itself about whose it is.
    FixedInformationTest::Row row{{"MemNo", memNo}};
    for (const auto& field : nameFields)
        row.emplace_back(field, field == "OrgName" ? orgName : names);
    return row;
}

struct LevelCase {
    race::Level level;
    const char* renamed;    // the level's own name field in a race file
    bool orgNameToo;        // a club also stands in OrgName
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LevelCase's namespace;
// failures then show the level's code instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << race::levelCode(c.level); }

class OrganisationRenameTest : public FixedInformationTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override { open(GetParam().level); }

    // The fixed information's OK with the name Kestrels typed over as Falcons.
    void run() const
    {
        // The FixList row is added here, so a test calls run() once, after its members and races
        // are in place.
        addRow("FixList", {{"OrgName", "Kestrels"}});
        store::Table fixList(catalogue::organisationAlias, "FixList");
        fixList.open();
        fixList.edit();
        // The open edit now holds Falcons, which is why post() is handed the old name separately.
        fixList.setString("OrgName", "Falcons");
        const app::OrganisationRenameCascade cascade(catalogue::organisationAlias, race::levelCode(m_level));
        EXPECT_TRUE(cascade.post(fixList, "Kestrels"));
    }
};

}

TEST_P(OrganisationRenameTest, SettledRacesAndMembersTakeTheNewNameInTheLevelsOwnField)
{
    const LevelCase c = GetParam();
    addMember("001", "Kestrels");
    addMember("002", "Hawks");
    addMember("003", "Kestrels");
    // 001 is this organisation; 002 another; 003 only says so in OrgName, which a
    // race file row does not go by.
    const std::vector<Row> rows{raceRow("001", "Kestrels", "Kestrels"), raceRow("002", "Hawks", "Hawks"),
                                raceRow("003", "Hawks", "Kestrels")};
    addRace("Spring", "Y", rows);
    addRace("Summer", "Y", rows);
    addRace("Autumn", "N", rows);
    addRace("Winter", "", rows);

    run();

    // Members go by OrgName, so 003 is renamed here though its race rows are not.
    EXPECT_EQ(column("MembersList1", "OrgName"), (std::vector<std::string>{"Falcons", "Hawks", "Falcons"}));
    for (const std::string race : {"Spring", "Summer", "Autumn", "Winter"}) {
        const bool settled = race == "Spring" || race == "Summer";
        for (const auto& field : nameFields) {
            SCOPED_TRACE(race + " " + field);
            // For the club case a settled race changes in ClubName and OrgName; for the division
            // case in DivName alone.
            const bool renamed = settled && (field == c.renamed || (c.orgNameToo && field == "OrgName"));
            const std::string first = renamed ? "Falcons" : "Kestrels";
            // Row 003 keeps Kestrels in OrgName even at club level, where row 001's OrgName
            // becomes Falcons.
            const std::string third = field == "OrgName" ? "Kestrels" : "Hawks";
            EXPECT_EQ(column(race, field), (std::vector<std::string>{first, "Hawks", third}));
        }
    }
}

TEST_P(OrganisationRenameTest, ASettledRaceWithoutItsFileIsPassedOver)
{
    // Both sort before "Bravo"; the second is a name no file can carry.
    addRace("Alpha", "Y", {}, false);
    addRace("Alpha/Beaufort", "Y", {}, false);
    addRace("Bravo", "Y", {raceRow("001", "Kestrels", "Kestrels")});

    EXPECT_NO_THROW(run());

    // Passing over the race must not create its missing file either.
    EXPECT_FALSE(tableExists("Alpha"));
    // Bravo's new name proves the work went on after both missing files.
    EXPECT_EQ(column("Bravo", GetParam().renamed), std::vector<std::string>{"Falcons"});
}

// The level code becomes part of each test's name, so the codes must be distinct and hold only
// characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Levels, OrganisationRenameTest,
                         ::testing::Values(LevelCase{race::Level::Club, "ClubName", true},
                                           LevelCase{race::Level::Division, "DivName", false},
                                           LevelCase{race::Level::Federation, "FedName", false},
                                           LevelCase{race::Level::Combine, "CombName", false}),
                         [](const auto& info) { return std::string(race::levelCode(info.param.level)); });
