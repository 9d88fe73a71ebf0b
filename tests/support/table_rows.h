// Rows of a table written and read through the store, as a window reaches them:
// `database` is an alias or a folder. The one way tests put rows in and read them.
#pragma once
#include "store/append_rows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Field and value pairs; text goes into a number or date field as typed.
using store::FieldValues;

// Appends one row and posts it.
void addRow(const std::string& database, const std::string& table, const FieldValues& values);
// One field of every row as text ("" when empty), in the order of the index ("" =
// primary key, or append order).
std::vector<std::string> column(const std::string& database, const std::string& table, const std::string& field,
                                const std::string& index = "");
// Every field of every row, in the order of the index.
std::vector<std::vector<store::Value>> rows(const std::string& database, const std::string& table,
                                            const std::string& index = "");
std::int64_t rowCount(const std::string& database, const std::string& table);
// Every row of each table, each table's rows after a row holding its name: the
// state a job leaves, compared whole before and after it.
std::vector<std::vector<store::Value>> rowsOfTables(const std::string& database,
                                                    const std::vector<std::string>& tables);
// Every row of every table file in the folder, in file-name order, each table
// headed by a row holding its name: what a job over the whole organisation may
// have written, whichever tables those are.
std::vector<std::vector<store::Value>> folderRows(const std::string& folder);

}
