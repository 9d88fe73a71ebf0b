#include "member_bird_totals.h"

#include "league/redev_step.h"
#include "programme_row.h"
#include "store/table.h"

#include <map>

namespace results {

namespace {

std::map<std::string, race::Totals> clubTempTotals(const std::string& database)
{
    store::Table clubTemp(database, "ClubTemp");
    clubTemp.open();
    std::map<std::string, race::Totals> out;
    for (clubTemp.first(); !clubTemp.eof(); clubTemp.next())
        out[clubTemp.asString("OrgName")] = {clubTemp.asInteger("Members"), clubTemp.asInteger("Pigeons")};
    return out;
}

}

race::Totals applyMemberBirdTotals(const std::string& database, const std::string& raceName, race::Level level)
{
    const race::Totals totals = race::writeUnitTotals(database, raceName, level, clubTempTotals(database));
    race::writeLevelTotals(database, raceName, level, totals);
    race::writeProgrammeTotals(database, raceName, totals);
    race::levelCoefficientPass(database, raceName, level, race::RowsWithoutMember::Delete);
    race::clubCoefficientPass(database, raceName, level);

    // Open while the league step runs: it takes up the races marked "N".
    setProgrammeFlown(database, raceName, race::Flown::Open);
    if (level == race::Level::Club)
        league::RedevStep(database).run(league::openRacesMode);
    race::writeProgrammeTotals(database, raceName, totals);
    setProgrammeFlown(database, raceName, race::Flown::Settled);
    return totals;
}

}
