/*
 * Builds the SQL that a table file's data table, meta table and indexes are made with, and checks
 * an existing file by comparing its stored schema with that same SQL. checkedLayout lists the
 * schema, sorts out the entries by type and name, reads the layout from the meta table, then
 * rebuilds the data and index statements from that layout and compares them as text. Because the
 * builders serve both sides, changing even a space in what they produce makes files created
 * earlier fail the check.
 */
#include "table_schema.h"
#include "cursor_sql.h"
#include "table_file.h"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace store {

namespace {

constexpr const char* kDataTable = "data";
constexpr const char* kMetaTable = "meta";
// SQLite's own index of the meta table's key, made with it.
constexpr const char* kMetaKeyIndex = "sqlite_autoindex_meta_1";
// indexPosition skips exactly two characters for this prefix, and sqlIndexName must produce the
// same one.
constexpr const char* kIndexPrefix = "ix";

const char* columnType(FieldType t)
{
    switch (t) {
    case FieldType::String: return "TEXT";
    case FieldType::Float: return "REAL";
    default: return "INTEGER";
    }
}

bool notNull(FieldType t)
{
    return t == FieldType::String;
}

struct SchemaEntry {
    std::string type, name, table, sql;   // sql "" for SQLite's own indexes
};

// The schema as listed, nothing of it compiled or run.
std::vector<SchemaEntry> schemaOf(sqlite3* db, const std::string& label)
{
    std::vector<SchemaEntry> entries;
    Statement st(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", label);
    // std::get throws unless the column comes back as a string, so the NULL that SQLite keeps as
    // the sql of an automatic index has to arrive as an empty one.
    const auto text = [&st](int col) { return std::get<std::string>(st.column(col, FieldType::String)); };
    while (st.step())
        entries.push_back({text(0), text(1), text(2), text(3)});
    return entries;
}

bool isVirtual(const SchemaEntry& entry)
{
    return entry.type == "table" && entry.sql.rfind("CREATE VIRTUAL TABLE", 0) == 0;
}

std::string objectWords(const SchemaEntry& entry)
{
    if (entry.type == "trigger")
        return "a trigger";
    if (entry.type == "view")
        return "a view";
    if (entry.type == "index")
        return "an index";
    if (entry.type == "table")
        return isVirtual(entry) ? "a virtual table" : "a table";
    return "an object";
}

// Words a finding that SchemaRefusal puts after the file name, as in "orders.db holds a view v1
// that this program does not make".
std::string notMade(const std::string& what, const std::string& name)
{
    return "holds " + what + " " + name + " that this program does not make";
}

// The position of an index named as the store names them, none for any other name.
std::optional<int> indexPosition(const std::string& name)
{
    // At most five digits may follow the prefix, so std::stoi below cannot overflow.
    if (name.size() <= 2 || name.rfind(kIndexPrefix, 0) != 0 || name.size() > 7)
        return std::nullopt;
    for (std::size_t i = 2; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
    const int position = std::stoi(name.substr(2));
    // Going back through sqlIndexName leaves one accepted spelling for each number: ix7 and ix07
    // cannot both pass.
    return sqlIndexName(position) == name ? std::optional<int>(position) : std::nullopt;
}

// Why a data table unlike the layout's is not ours, by the column that differs:
// the first column that is generated, hidden, out of place or of another type,
// else the first the layout names and the table lacks.
std::string columnFinding(sqlite3* db, const TableDef& layout, const std::string& label)
{
    // Unlike table_info, table_xinfo also lists generated and hidden columns. Its column 6 is 2
    // for a virtual generated column and 3 for a stored one.
    Statement info(db, "PRAGMA table_xinfo(data)", label);
    std::size_t at = 0;
    while (info.step()) {
        const auto text = [&info](int col) { return std::get<std::string>(info.column(col, FieldType::String)); };
        const std::string name = text(1);
        const std::int64_t hidden = info.columnInt(6);
        if (hidden == 2 || hidden == 3)
            return notMade("a generated column", name);
        // The row id comes first in the table, so position 0 gives -1 and position 1 gives field
        // 0.
        const int field = static_cast<int>(at) - 1;
        const bool known = hidden == 0 && at <= layout.fields.size() && name == columnName(field);
        const FieldType type = field < 0 ? FieldType::Integer : layout.fields[static_cast<std::size_t>(field)].type;
        if (!known || text(2) != columnType(type) || (info.columnInt(3) != 0) != (field >= 0 && notNull(type)))
            return notMade("a column", name);
        ++at;
    }
    // Here at is the number of columns that matched, row id included. With three fields and at 3,
    // the row id and fields 0 and 1 were found, and field 2 is named as lacking.
    if (at <= layout.fields.size())
        return "lacks the column " + columnName(static_cast<int>(at) - 1) + " of its layout";
    // The columns agree although the SQL text does not, as with an added CHECK or another default,
    // so the table as a whole is named.
    return notMade("a table", kDataTable);
}

}

SchemaRefusal::SchemaRefusal(const std::string& label, const std::string& finding)
    : EngineError(std::filesystem::path(label).filename().string() + " " + finding
                  + ": it is not one of its tables.\nTable: " + label),
      m_finding(finding)
{
}

// A String field followed by a Float field gives rid, then a TEXT column that is NOT NULL with an
// empty default, then a REAL column that may be NULL.
std::string dataTableSql(const TableDef& def)
{
    std::string sql = std::string("CREATE TABLE ") + kDataTable + "(rid INTEGER PRIMARY KEY";
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldType type = def.fields[i].type;
        sql += ", " + columnName(static_cast<int>(i)) + " " + columnType(type)
            + (notNull(type) ? " NOT NULL DEFAULT ''" : "");
    }
    return sql + ")";
}

std::string indexSql(const TableDef& def, int position, const std::string& label)
{
    // Throws std::out_of_range for a position the layout does not have, so checkedLayout tests the
    // position before calling.
    const IndexDef& ix = def.indexes.at(static_cast<std::size_t>(position));
    const Order cols = indexColumns(def, ix, label);
    return std::string("CREATE ") + (ix.primary || ix.unique ? "UNIQUE " : "") + "INDEX " + sqlIndexName(position)
        + " ON " + kDataTable + "(" + orderByClause(def, cols) + ")";
}

// The text primary key makes SQLite add the automatic index that checkedLayout expects under
// kMetaKeyIndex.
std::string metaTableSql()
{
    return std::string("CREATE TABLE ") + kMetaTable + "(k TEXT PRIMARY KEY, v TEXT NOT NULL)";
}

TableDef checkedLayout(sqlite3* db, const std::string& name, const std::string& label)
{
    std::optional<std::string> dataSql;
    bool metaThere = false;
    std::map<int, std::string> indexes;
    // The first pass judges entries by type, name and owner. The SQL of the data table and its
    // indexes is only set aside, as it cannot be compared until the layout is known.
    for (const SchemaEntry& entry : schemaOf(db, label)) {
        const std::optional<int> position = indexPosition(entry.name);
        bool ours = false;
        // A virtual table is never looked into: that would run its module.
        if (entry.type == "table" && entry.name == kDataTable && !isVirtual(entry)) {
            dataSql = entry.sql;
            ours = true;
        } else if (entry.type == "table" && entry.name == kMetaTable) {
            // The meta table's SQL does not depend on the layout, so it can be compared at once,
            // before anything is read from that table.
            ours = metaThere = entry.sql == metaTableSql();
        } else if (entry.type == "index" && entry.name == kMetaKeyIndex) {
            ours = entry.table == kMetaTable && entry.sql.empty();
        } else if (entry.type == "index" && position && entry.table == kDataTable && !entry.sql.empty()) {
            // A second entry for the same position is not inserted and so is refused.
            ours = indexes.emplace(*position, entry.sql).second;
        }
        if (!ours)
            throw SchemaRefusal(label, notMade(objectWords(entry), entry.name));
    }
    if (!metaThere)
        throw SchemaRefusal(label, std::string("lacks the table ") + kMetaTable + " that holds its layout");
    if (!dataSql)
        throw SchemaRefusal(label, std::string("lacks the table ") + kDataTable + " that holds its rows");
    // Only now is meta known to be a plain table of ours, and safe to read.
    std::optional<TableDef> layout = readLayout(db, name, label);
    if (!layout)
        throw EngineError("Damaged table layout.\nTable: " + label);
    // The text comparison alone decides the refusal; columnFinding only chooses the words for it.
    if (*dataSql != dataTableSql(*layout))
        throw SchemaRefusal(label, columnFinding(db, *layout, label));
    // The position is tested first: in a layout of two indexes, ix2 is refused without calling
    // indexSql.
    for (const auto& [position, sql] : indexes)
        if (position >= static_cast<int>(layout->indexes.size()) || sql != indexSql(*layout, position, label))
            throw SchemaRefusal(label, notMade("an index", sqlIndexName(position)));
    // The indexes found all have distinct positions within the layout by now, so a differing count
    // can only mean that some are missing; the lowest missing one is named.
    if (indexes.size() != layout->indexes.size())
        for (std::size_t i = 0; i < layout->indexes.size(); ++i)
            if (!indexes.count(static_cast<int>(i)))
                throw SchemaRefusal(label, "lacks the index " + sqlIndexName(static_cast<int>(i)) + " of its layout");
    return std::move(*layout);
}

}
