// The member clubs' renames killed at any moment: the list, the members, the
// settled races, the distances and the points all hold the old names or all the
// new ones, so a club's rows still meet under one name.
#include "member_clubs_fixture.h"

#include "app/club_rename.h"
#include "catalogue/organisation_alias.h"
#include "killed_job.h"

#include <stdexcept>

namespace {

class ClubRenameKillTest : public MemberClubsTest {};

TEST_F(ClubRenameKillTest, AKilledRenameIsWholeOrAbsent)
{
    // Kestrels takes the name Eagles gives up: both renames or neither.
    addClub("Eagles", "Eagle Lofts");
    addClub("Kestrels", "Eagles");
    addClub("Hawks");
    const char* clubs[] = {"Eagles", "Kestrels", "Hawks"};
    std::vector<std::string> tables{"Clubs", "MembersList1", "DistanceRecord", "MainPointsRecord1"};
    for (int n = 0; n < 30; ++n) {
        const std::string memNo = std::to_string(100 + n);
        addMember(memNo, clubs[n % 3]);
        addDistance(memNo, clubs[n % 3]);
        addPoints(memNo, clubs[n % 3]);
    }
    for (int r = 0; r < 6; ++r) {
        const std::string race = "Race " + std::to_string(r);
        std::vector<testsupport::FieldValues> rows;
        for (int n = 0; n < 30; ++n)
            rows.push_back({{"MemNo", std::to_string(100 + n)}, {"RingNo", std::to_string(r)},
                            {"OrgName", clubs[n % 3]}, {"ClubName", clubs[n % 3]}, {"FedName", "Fed"}});
        addRace(race, "Y", rows);
        tables.push_back(race);
    }

    const auto rename = [] {
        store::Table list(catalogue::organisationAlias, "Clubs");
        list.open();
        if (!app::ClubRenameCascade(list).run())
            throw std::runtime_error("the renames were refused");
    };
    const auto written = [&] { return testsupport::rowsOfTables(folder(), tables); };
    testsupport::expectWholeOrAbsent(
        {.level = m_level, .folder = folder(), .job = rename, .tables = written, .seed = 1105}, app::clubRenameJob);
}

}
