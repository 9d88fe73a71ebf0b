// The fixed information's new name killed at any moment: `FixList`, the members
// and the settled races all hold the old name or all the new one.
#include "fixed_information_fixture.h"

#include "app/organisation_rename.h"
#include "catalogue/organisation_alias.h"
#include "killed_job.h"
#include "store/table.h"

#include <stdexcept>

namespace {

class OrganisationRenameKillTest : public FixedInformationTest {};

TEST_F(OrganisationRenameKillTest, AKilledRenameIsWholeOrAbsent)
{
    open(race::Level::Club);
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Gauteng"}});
    std::vector<std::string> tables{"FixList", "MembersList1"};
    std::vector<Row> rows;
    for (int n = 0; n < 30; ++n) {
        const std::string memNo = std::to_string(100 + n), club = n % 3 ? "Kestrels" : "Hawks";
        addMember(memNo, club);
        rows.push_back({{"MemNo", memNo}, {"RingNo", "1"}, {"ClubName", club}, {"OrgName", club}});
    }
    for (int r = 0; r < 6; ++r) {
        tables.push_back("Race " + std::to_string(r));
        addRace(tables.back(), "Y", rows);
    }

    // The fixed information's OK with a new name typed.
    const auto rename = [] {
        store::Table fixList(catalogue::organisationAlias, "FixList");
        fixList.open();
        fixList.edit();
        fixList.setString("OrgName", "Falcons");
        const app::OrganisationRenameCascade cascade(catalogue::organisationAlias, race::levelCode(race::Level::Club));
        if (!cascade.post(fixList, "Kestrels"))
            throw std::runtime_error("no rename ran");
    };
    const auto written = [&] { return testsupport::rowsOfTables(folder(), tables); };
    testsupport::expectWholeOrAbsent(
        {.level = m_level, .folder = folder(), .job = rename, .tables = written, .seed = 1104},
        app::organisationRenameJob);
}

}
