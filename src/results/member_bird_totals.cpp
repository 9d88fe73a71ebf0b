#include "member_bird_totals.h"

#include "league/redev_step.h"
#include "programme_row.h"
#include "store/job_unit.h"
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

std::string memberBirdTotalsJob(const std::string& raceName)
{
    return "Effect Changes Made: the member and bird totals of the race " + raceName;
}

race::Totals applyMemberBirdTotals(const std::string& database, const std::string& raceName, race::Level level)
{
    // One unit: a kill between the passes would leave the race open ("N") with
    // totals the programme does not show, or the league without the race. The
    // race file, written most, commits last.
    store::Table raceFile(database, raceName);
    raceFile.open();
    store::JobUnit job(database, memberBirdTotalsJob(raceName));
    job.joinLast(raceFile);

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
    job.commit();
    return totals;
}

}
