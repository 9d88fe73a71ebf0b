// Every table a race import writes, opened on the open organisation's database
// and held in one job unit from the start: the import commits them all as one at
// its end (a kill leaves every one as before or as after), and anything that
// ends it early (an abort, a refusal, an engine error) leaves every one of them
// as it was before the click.
#pragma once
#include "store/job_unit.h"
#include "store/table.h"

#include <memory>
#include <string>

namespace exchange {

class RaceImportTables {
public:
    // The race file opens in primary-key order. EngineError when a table cannot
    // be opened or is already inside a unit.
    RaceImportTables(const std::string& database, const std::string& raceName);
    ~RaceImportTables();
    RaceImportTables(const RaceImportTables&) = delete;
    RaceImportTables& operator=(const RaceImportTables&) = delete;

    void commit();

    store::Table race, programme, nominations, members, distances, stations, birds, clubs;

private:
    std::unique_ptr<store::JobUnit> m_job;
};

}
