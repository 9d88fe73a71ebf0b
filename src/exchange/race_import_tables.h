// Every table a race import writes, opened on the open organisation's database
// and each held in a unit of its own from the start: the import commits them all
// together at its end, and anything that ends it early (an abort, a refusal, an
// engine error) leaves every one of them as it was before the click.
#pragma once
#include "store/table.h"

#include <memory>
#include <string>
#include <vector>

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
    std::vector<std::unique_ptr<store::Transaction>> m_units;
};

}
