// A club's tables filled through the store for a benchmark: a folder laid out by
// the table catalogue as a club opens one, and rows given as (field, value) pairs,
// appended a post each in one transaction per table.
#pragma once
#include "race/level.h"
#include "store/append_rows.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Row = store::FieldValues;
using Rows = std::vector<Row>;
using Tables = std::map<std::string, Rows>;   // rows by table name

// The sub-folder `name` of the run's data folder with the catalogue applied for an
// organisation of 2026 at `level` (its default rows in place); returns its path.
std::string clubFolder(const std::string& name, race::Level level = race::Level::Club);
// The race file `race` in `folder`, new and empty in the club's race-file layout.
void createRaceFile(const std::string& folder, const std::string& race);
// Appends each table's rows to the table of that name in `folder`, which must exist.
void fillTables(const std::string& folder, const Tables& tables);
// The rows of the table `table` in `folder`, as the store counts them.
std::int64_t tableRows(const std::string& folder, const std::string& table);

}
