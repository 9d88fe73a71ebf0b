#include "member_clubs_fixture.h"

#include "app/organisation_opening.h"
#include "store/engine.h"
#include "catalogue/race_file.h"
#include "ui/shared_values.h"

void MemberClubsTest::open(race::Level level)
{
    m_level = level;
    apply(level);
    store::engine().addAlias(app::organisationAlias, folder());
    ui::shared().organisationLevel = race::levelCode(level);
    ui::shared().organisationFolder = folder();
}

void MemberClubsTest::TearDown()
{
    store::engine().deleteAlias(app::organisationAlias);
    ui::shared().organisationLevel.clear();
    ui::shared().organisationFolder.clear();
}

void MemberClubsTest::addClub(const std::string& name, const std::string& changed) const
{
    addRow("Clubs", {{"OrgName", name}, {"ChangedName", changed}});
}

void MemberClubsTest::setChanged(const std::string& name, const std::string& changed) const
{
    store::Table clubs(folder(), "Clubs");
    clubs.open();
    ASSERT_TRUE(clubs.findKey({name}));
    clubs.edit();
    clubs.setString("ChangedName", changed);
    clubs.post();
}

void MemberClubsTest::addMember(const std::string& memNo, const std::string& club) const
{
    addRow("MembersList1", {{"MemNo", memNo}, {"OrgName", club}});
}

void MemberClubsTest::addRace(const std::string& race, const std::string& flown, bool withFile) const
{
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"Flown", flown}});
    if (withFile)
        store::Table(folder(), race).createTable(catalogue::raceFileDef(race, m_level));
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
    std::vector<std::string> all;
    for (const auto& [table, field] : fields) {
        all.push_back(table + "." + field + ":");
        for (auto& v : column(table, field))
            all.push_back(std::move(v));
    }
    return all;
}
