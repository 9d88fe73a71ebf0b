// FilesData, the layout register of an organisation folder: per registered table
// one row per field with its type name and the table's field count. Written once
// per table, as one unit; read by the table repair.
#pragma once
#include "catalogue_entry.h"
#include "store/table.h"

#include <string>
#include <vector>

namespace catalogue {

inline constexpr const char* kFilesDataTable = "FilesData";

// Writes the table's rows into `filesData` (open, primary order) unless a row
// for that table name is there already. All rows or none: an error while
// writing leaves no row of this table and propagates.
void registerTableLayout(store::Table& filesData, const std::string& tableName,
                         const std::vector<RegisteredField>& fields, int count);

// The registered fields of the table, in key (field-name) order; empty when the
// register holds no row for it. Reads `count` rows from the table's first one
// and stops early where another table's rows begin.
std::vector<RegisteredField> registeredLayout(store::Table& filesData, const std::string& tableName);

}
