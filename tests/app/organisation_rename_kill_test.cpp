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

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [] {
        store::Table fixList(catalogue::organisationAlias, "FixList");
        fixList.open();
        fixList.edit();
        fixList.setString("OrgName", "Falcons");
        const app::OrganisationRenameCascade rename(catalogue::organisationAlias, race::levelCode(race::Level::Club));
        if (!rename.post(fixList, "Kestrels"))
            throw std::runtime_error("no rename ran");
    };
    run.tables = [&] { return testsupport::rowsOfTables(folder(), tables); };
    run.seed = 1104;
    testsupport::expectWholeOrAbsent(run, app::organisationRenameJob);
}

}
