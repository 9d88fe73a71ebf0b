/*
 * Writes and reads the rows that a club rename touches in the organisation opened by SetUp. The
 * writers go through addRow() or the table itself, and everything() turns the tables into one list
 * that a test can take before and after a rename.
 */
#include "member_clubs_fixture.h"

#include "store/table.h"

void MemberClubsTest::addClub(const std::string& name, const std::string& changed) const
{
    addRow("Clubs", {{"OrgName", name}, {"ChangedName", changed}});
}

void MemberClubsTest::setChanged(const std::string& name, const std::string& changed) const
{
    store::Table clubs(folder(), "Clubs");
    clubs.open();
    // A missing club ends only this helper, not the calling test, and leaves the table unedited.
    ASSERT_TRUE(clubs.findKey({name}));
    clubs.edit();
    clubs.setString("ChangedName", changed);
    clubs.post();
}

void MemberClubsTest::addDistance(const std::string& memNo, const std::string& club) const
{
    addRow("DistanceRecord", {{"MemNo", memNo}, {"RaceName", "Ridge"}, {"OrgName", club}});
}

void MemberClubsTest::addPoints(const std::string& memNo, const std::string& club) const
{
    addRow("MainPointsRecord1", {{"MemNo", memNo}, {"RaceName", "Ridge"}, {"SchemeName", "Season"}, {"OrgName", club}});
}

std::vector<std::string> MemberClubsTest::everything(const std::vector<std::string>& raceFiles) const
{
    std::vector<std::pair<std::string, std::string>> fields{
        {"Clubs", "OrgName"}, {"Clubs", "ChangedName"}, {"MembersList1", "OrgName"},
        {"DistanceRecord", "OrgName"}, {"MainPointsRecord1", "OrgName"}};
    for (const auto& race : raceFiles)
        for (const char* f : {"OrgName", "ClubName", "FedName", "DivName"})
            fields.emplace_back(race, f);
    // Each column starts with a heading such as "Clubs.OrgName:", so a value that moves to another
    // column also changes the list. One race file gives 5 + 4 = 9 headings.
    std::vector<std::string> all;
    for (const auto& [table, field] : fields) {
        all.push_back(table + "." + field + ":");
        for (auto& v : column(table, field))
            all.push_back(std::move(v));
    }
    return all;
}
