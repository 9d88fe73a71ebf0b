/*
 * Prepares a race for print inside one job unit. The temporary tables are emptied, a blank first
 * row goes, then the totals are collected, stored and compared with the programme, and the level
 * pass runs last. An error before the commit at the end leaves none of it stored.
 */
#include "race_preparation.h"

#include "race/settled_races.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

namespace results {

namespace {

void deleteBlankFirstRow(const std::string& database, const std::string& raceName)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    // Only the first row is looked at, and the eof test keeps an empty file from being read.
    raceFile.first();
    if (!raceFile.eof() && raceFile.asString("MemberName").empty())
        raceFile.deleteRow();
}

void writeClubTemp(const std::string& database, const std::vector<race::UnitTotals>& units)
{
    store::Table clubTemp(database, "ClubTemp");
    clubTemp.open();
    store::Transaction unit(clubTemp);
    for (const race::UnitTotals& u : units) {
        // A name already in the table has its row overwritten, so a repeated unit name keeps its
        // last totals.
        if (clubTemp.findKey({u.name}))
            clubTemp.edit();
        else {
            clubTemp.append();
            clubTemp.setString("OrgName", u.name);
        }
        clubTemp.setInteger("Members", u.totals.members);
        clubTemp.setInteger("Pigeons", u.totals.pigeons);
        clubTemp.post();
    }
    unit.commit();
}

}

std::string preparationJob(const std::string& raceName)
{
    return "Preparation of the race " + raceName + " for its print";
}

Preparation prepareRace(const std::string& database, const std::string& raceName, race::Level level,
                        const std::string& ownName)
{
    // One unit, so that a kill never leaves a race file with rows gone and the
    // rest numbered as before; the race file, written most, commits last.
    store::Table raceFile(database, raceName);
    raceFile.open();
    store::JobUnit job(database, preparationJob(raceName));
    job.joinLast(raceFile);

    store::Table(database, "ClubTemp").emptyTable();
    store::Table(database, "SchemeTemp").emptyTable();
    // A race file only read is printed as it is stored: neither tidied nor numbered.
    const bool tidied = !raceFile.onlyRead();
    if (tidied)
        deleteBlankFirstRow(database, raceName);

    Preparation out;
    store::Table programme(database, race::raceProgrammeTable);
    programme.open();
    const bool inProgramme = programme.findKey({raceName});
    if (inProgramme && !programme.isNull("RaceDate"))
        out.raceDate = store::formatDate(programme.asDateTime("RaceDate"));

    std::vector<race::UnitTotals> units = race::collectUnitTotals(database, raceName, level);
    // If no unit carries ownName, ClubTemp stays empty and the sums are 0, which then differ from
    // any programme count that is not 0.
    if (level == race::Level::Club)   // a club prints for itself alone
        std::erase_if(units, [&](const race::UnitTotals& u) { return u.name != ownName; });
    writeClubTemp(database, units);
    for (const race::UnitTotals& u : units) {
        out.sums.members += u.totals.members;
        out.sums.pigeons += u.totals.pigeons;
    }

    // Without a programme row there is nothing to compare, and both flags stay false.
    if (inProgramme) {
        out.membersDiffer = programme.asInteger("Members") != out.sums.members;
        out.pigeonsDiffer = programme.asInteger("Pigeons") != out.sums.pigeons;
    }
    // This pass deletes rows without a member, and it runs after the totals were taken, so the
    // sums describe the file before that deletion.
    if (tidied)
        out.pass = race::levelCoefficientPass(database, raceName, level, race::RowsWithoutMember::Delete);
    job.commit();
    return out;
}

}
