// Table objects bound by name when they are used and let go afterwards, as the
// windows hold theirs: nothing stays bound between two uses, so a closed
// organisation's table is never reached through an object left bound to it.
#pragma once
#include <memory>
#include <string>

namespace store {

class Table;

// Closes the table if open, binds it to `name` in `database` in the order of
// `index` ("" = primary key) and opens it.
void openBound(Table& table, const std::string& database, const std::string& name,
               const std::string& index = "");

// Closes the table and clears its database and table names.
void closeAndUnbind(Table& table);

// A table object of the caller's own, bound to `name` in `database` and open: for
// a job that holds several at once, each with its transaction, and lets them all
// go at its end.
std::unique_ptr<Table> openedTable(const std::string& database, const std::string& name);

// Bound and open for the length of a scope, however the scope ends.
class BoundTable {
public:
    BoundTable(Table& table, const std::string& database, const std::string& name,
               const std::string& index = "");
    ~BoundTable();
    BoundTable(const BoundTable&) = delete;
    BoundTable& operator=(const BoundTable&) = delete;

private:
    Table& m_table;
};

}
