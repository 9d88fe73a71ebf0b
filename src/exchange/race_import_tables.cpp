/*
 * Opens the tables of a race import and puts all of them but `stations` into one job unit, so that
 * `commit` makes their writes take effect together.
 */
#include "race_import_tables.h"

#include "race/settled_races.h"
#include "registers/register_tables.h"

namespace exchange {

RaceImportTables::RaceImportTables(const std::string& database, const std::string& raceName)
    : race(database, raceName), programme(database, race::raceProgrammeTable),
      nominations(database, registers::nominationsTable), members(database, registers::membersTable),
      distances(database, registers::distancesTable), stations(database, registers::stationsTable),
      birds(database, registers::birdsTable), clubs(database, registers::clubsTable)
{
    // All tables open before the unit is created, so a failed open throws with no unit begun.
    for (store::Table* t : {&race, &programme, &nominations, &members, &distances, &stations, &birds, &clubs})
        t->open();
    m_job = std::make_unique<store::JobUnit>(database, "Import of a race file into the race " + raceName);
    // The race file takes the most rows, and commits last without their recording.
    m_job->joinLast(race);
    for (store::Table* t : {&programme, &nominations, &members, &distances, &birds, &clubs})
        m_job->join(*t);
}

// `m_job` is declared after the tables, so it is destroyed before them and does not outlive a
// table it holds.
RaceImportTables::~RaceImportTables() = default;

void RaceImportTables::commit()
{
    m_job->commit();
}

}
