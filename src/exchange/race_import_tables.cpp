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
    for (store::Table* t : {&race, &programme, &nominations, &members, &distances, &stations, &birds, &clubs})
        t->open();
    for (store::Table* t : {&race, &programme, &nominations, &members, &distances, &birds, &clubs})
        m_units.push_back(std::make_unique<store::Transaction>(*t));
}

RaceImportTables::~RaceImportTables() = default;

void RaceImportTables::commit()
{
    for (auto& unit : m_units)
        unit->commit();
}

}
