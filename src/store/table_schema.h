// What a table file of ours holds, as SQL: the statements the store makes a file
// with, and the check that a file holds those and nothing else. A file may come
// from anywhere, so nothing in it is read or run before it passes: a view,
// trigger, virtual table or generated column would run inside this program.
// Internal to the store.
#pragma once
#include "errors.h"
#include "table_def.h"

#include <string>

struct sqlite3;

namespace store {

// A file refused for something in it the store does not make. The message names
// the file and the object; `finding` alone can be told of another file (the
// original of a private copy).
class SchemaRefusal : public EngineError {
public:
    SchemaRefusal(const std::string& label, const std::string& finding);
    const std::string& finding() const { return m_finding; }

private:
    std::string m_finding;
};

// The statements a new table file is made with, in the order they run.
std::string dataTableSql(const TableDef& def);
// Throws EngineError for an index field not in the layout.
std::string indexSql(const TableDef& def, int position, const std::string& label);
std::string metaTableSql();

// Reads the file's schema through `db`, nothing but sqlite_schema first: only
// its data table, its meta table and their indexes may be there, each made by
// the SQL the store would make for the layout the meta rows spell. Returns that
// layout, named `name`. SchemaRefusal naming the first object that is not so;
// EngineError naming `label` when the layout is damaged or cannot be read.
// Nothing is written.
TableDef checkedLayout(sqlite3* db, const std::string& name, const std::string& label);

}
