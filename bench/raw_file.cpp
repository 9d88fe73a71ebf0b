#include "raw_file.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

RawFile::RawFile(const std::string& path)
{
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
}

RawFile::~RawFile() { sqlite3_close(m_db); }

void RawFile::exec(const std::string& sql) { bench::exec(m_db, sql); }

void RawFile::create(const store::TableDef& def)
{
    std::string sql = "CREATE TABLE data (";
    for (const auto& f : def.fields)
        sql += quoted(f.name) + " " + sqlType(f.type) + ", ";
    std::string key;
    for (const auto& name : store::splitFieldList(def.primaryKey()->fields))
        key += (key.empty() ? "" : ", ") + quoted(name);
    exec(sql + "PRIMARY KEY (" + key + "))");
    for (const auto& ix : def.indexes) {
        if (ix.primary)
            continue;
        std::string columns;
        for (const auto& name : store::splitFieldList(ix.fields)) {
            const int f = def.fieldIndex(name);
            columns += (columns.empty() ? "" : ", ") + quoted(def.fields[static_cast<std::size_t>(f)].name);
            if (ix.caseInsensitive && def.fields[static_cast<std::size_t>(f)].type == store::FieldType::String)
                columns += " COLLATE NOCASE";
            if (ix.descending)
                columns += " DESC";
        }
        exec(std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoted(ix.name) + " ON data ("
             + columns + ")");
    }
}

void RawFile::insert(const std::vector<std::vector<std::pair<std::string, store::Value>>>& rows)
{
    exec("BEGIN");
    for (const auto& row : rows) {
        std::string fields, marks;
        for (const auto& [field, value] : row) {
            fields += (fields.empty() ? "" : ", ") + quoted(field);
            marks += marks.empty() ? "?" : ", ?";
        }
        Statement st(m_db, "INSERT INTO data (" + fields + ") VALUES (" + marks + ")");
        int at = 1;
        for (const auto& [field, value] : row)
            st.bind(at++, value);
        st.run();
    }
    exec("COMMIT");
}

}
