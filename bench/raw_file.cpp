/*
 * Owns one SQLite connection from construction to destruction and does its work on the single
 * table "data", which create() must have made before rows are counted or inserted.
 */
#include "raw_file.h"

#include "raw_sql.h"

#include <sqlite3.h>

namespace bench {

RawFile::RawFile(const std::string& path) : m_db(openDatabase(path)) {}

RawFile::~RawFile() { sqlite3_close(m_db); }

void RawFile::exec(const std::string& sql) { bench::exec(m_db, sql); }

std::int64_t RawFile::rowCount() const
{
    Statement count(m_db, "SELECT count(*) FROM data");
    return count.row() ? count.integer(0) : 0;
}

void RawFile::create(const store::TableDef& def) { createTable(m_db, "data", def); }

void RawFile::insert(const std::vector<std::vector<std::pair<std::string, store::Value>>>& rows)
{
    exec("BEGIN");
    for (const auto& row : rows) {
        std::string fields, marks;
        for (const auto& [field, value] : row) {
            fields += (fields.empty() ? "" : ", ") + quoted(field);
            marks += marks.empty() ? "?" : ", ?";
        }
        // Prepared anew for each row, since rows may name different fields; two fields give the
        // marks "?, ?". A row needs at least one field to form valid SQL.
        Statement st(m_db, "INSERT INTO data (" + fields + ") VALUES (" + marks + ")");
        int at = 1;
        for (const auto& [field, value] : row)
            st.bind(at++, value);
        st.run();
    }
    exec("COMMIT");
}

}
