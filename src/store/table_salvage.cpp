#include "table_salvage.h"
#include "cursor_sql.h"
#include "errors.h"
#include "page_reader.h"
#include "platform/change_refusal_words.h"
#include "platform/path_walk.h"
#include "reached_file.h"
#include "table_file.h"
#include "table_schema.h"
#include "text_encoding.h"

#include <sqlite3.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>

namespace store {

namespace {

using Rows = std::map<std::int64_t, Row>;

// The damaged file as SQLite reads it without locking or writing anything, not
// even a file beside it: the file is evidence, and nothing may change it. SQLite
// opens the very file `reached` judged, from its folder held; a refusal of that
// open is told. None when SQLite cannot read the file.
std::optional<Connection> openReadOnly(const ReachedFile& reached, const std::string& label)
{
    Connection db(immutableUri(reached.realPath()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                  label);
    try {
        // Else SQLite refuses a file shorter than its header says outright,
        // though the b-trees on the pages still there can be read. Defensive mode
        // would ignore it; the connection is immutable and read-only, so nothing
        // can be written through it either way.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        db.exec("PRAGMA writable_schema=ON", label);
        return db;
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

std::optional<TableDef> layoutBySqlite(const Connection& db, const std::string& label, const std::string& name)
{
    try {
        return checkedLayout(db.get(), name, label);
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

// The layout rows as the pages hold them, for a file whose schema SQLite cannot read.
std::optional<TableDef> layoutFromPages(const std::string& path, const std::string& name)
{
    std::string fields, indexes;
    readRowPages(path, [&](std::int64_t, const std::vector<Value>& values) {
        const auto* k = values.size() == 2 ? std::get_if<std::string>(&values[0]) : nullptr;
        const auto* v = values.size() == 2 ? std::get_if<std::string>(&values[1]) : nullptr;
        if (k && v && *k == "fields")
            fields = *v;
        else if (k && v && *k == "indexes")
            indexes = *v;
    });
    return parseLayout(fields, indexes, name);
}

// Counted once through the rows and once through each index: whichever b-tree is
// whole gives the count, and damage only ever makes a count smaller or fail.
std::optional<std::int64_t> countRows(const Connection& db, const TableDef& layout, const std::string& label)
{
    std::optional<std::int64_t> most;
    auto count = [&](const std::string& sql) {
        try {
            Statement st(db.get(), sql, label);
            if (st.step())
                most = std::max(most.value_or(0), st.columnInt(0));
        } catch (const EngineError&) {
        }
    };
    count("SELECT count(*) FROM data NOT INDEXED");
    for (std::size_t i = 0; i < layout.indexes.size(); ++i)
        count("SELECT count(rid) FROM data INDEXED BY " + sqlIndexName(static_cast<int>(i)));
    return most;
}

// Text the table can have written: UTF-8 of at most the field's width. Rubbish
// read off a damaged page of overflowing text is almost never that.
bool textFits(const FieldDef& field, const std::string& text)
{
    return isValidUtf8(text) && characterCount(text) <= static_cast<std::size_t>(std::max(field.size, 0));
}

bool rowFits(const TableDef& layout, const Row& row)
{
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const auto* text = std::get_if<std::string>(&row[i]);
        if (text && !textFits(layout.fields[i], *text))
            return false;
    }
    return true;
}

// Every row in row id order, or none when SQLite cannot read them all.
std::optional<Rows> rowsBySqlite(const Connection& db, const TableDef& layout, const std::string& label)
{
    try {
        Statement st(db.get(), "SELECT rid, " + columnList(layout) + " FROM data ORDER BY rid", label);
        Rows rows;
        while (st.step()) {
            Row row;
            for (std::size_t i = 0; i < layout.fields.size(); ++i)
                row.push_back(st.column(static_cast<int>(i) + 1, layout.fields[i].type));
            // A row SQLite reads whole may still carry a damaged page of its text.
            if (rowFits(layout, row))
                rows.emplace(st.columnInt(0), std::move(row));
        }
        return rows;
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

// A value off a page as the field stores it; none when the field cannot hold it,
// which makes the record no row of this table.
std::optional<Value> storedCell(FieldType type, const Value& v)
{
    if (type == FieldType::String) {
        if (isEmpty(v))
            return Value{std::string()};
        return std::holds_alternative<std::string>(v) ? std::optional<Value>(v) : std::nullopt;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return type == FieldType::Float ? Value{static_cast<double>(*i)} : v;
    if (std::holds_alternative<double>(v))
        return type == FieldType::Float ? std::optional<Value>(v) : std::nullopt;
    return isEmpty(v) ? std::optional<Value>(v) : std::nullopt;
}

// The table's rows off its pages: records with a column for the row id (kept
// empty, as the row id stands in for it) and a value each field can hold.
Rows rowsFromPages(const std::string& path, const TableDef& layout, bool& ambiguous)
{
    Rows rows;
    readRowPages(path, [&](std::int64_t id, const std::vector<Value>& values) {
        if (values.size() != layout.fields.size() + 1 || !isEmpty(values[0]))
            return;
        Row row;
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            auto cell = storedCell(layout.fields[i].type, values[i + 1]);
            if (!cell)
                return;
            row.push_back(std::move(*cell));
        }
        if (!rowFits(layout, row))
            return;
        const auto [at, added] = rows.emplace(id, row);
        if (!added && at->second != row)
            ambiguous = true;
    });
    return rows;
}

void writeRows(const std::string& into, const TableDef& layout, const Rows& rows)
{
    TableDef plain = layout;
    plain.indexes.clear();
    TableFile::create(into, plain);
    // Opened as every table is: reached through the walk once, its folder held,
    // and SQLite's open compared with the file judged.
    const std::shared_ptr<TableFile> file = TableFile::acquire(into);
    file->beginUnit(nullptr);
    try {
        Statement insert(file->db(),
                         "INSERT INTO data(rid, " + columnList(layout) + ") VALUES(" + bindMarks(layout.fields.size() + 1)
                             + ")",
                         tableLabel(into), file.get());
        for (const auto& [id, row] : rows) {
            insert.bind(1, Value{id});
            insert.bindAll(row, 2);
            insert.step();
            insert.reset();
        }
    } catch (...) {
        file->rollbackUnit();
        throw;
    }
    file->commitUnit();
}

}

Salvage salvageTable(const std::string& damagedPath, const std::string& into)
{
    const std::string label = tableLabel(damagedPath);
    const std::string name = std::filesystem::path(damagedPath).stem().string();
    // Walked once: the file is read from the folder held, and SQLite opens the
    // very file judged here.
    std::optional<ReachedFile> reached = ReachedFile::reach(damagedPath);
    if (!reached)
        throw EngineError("Table does not exist.\nTable: " + label);
    const std::string& real = reached->realPath();
    const platform::Opened judged = platform::openFile(real, O_RDONLY);
    if (!judged.ok())
        throw EngineError((judged.refusal.empty() ? platform::cannotOpenText(real, judged.error) : judged.refusal)
                          + "\nTable: " + label);
    reached->expect(judged.fd.get());
    const auto db = openReadOnly(*reached, label);
    std::optional<TableDef> layout = db ? layoutBySqlite(*db, label, name) : std::nullopt;
    // SQLite reads the rows of a file whose schema is a table of ours, and of no
    // other: what else it might hold is never run.
    const bool bySqlite = layout.has_value();
    if (!layout)
        layout = layoutFromPages(real, name);
    if (!layout)
        throw EngineError("The table's layout cannot be read, so none of its rows can be.\nTable: " + label);

    Salvage out;
    out.layout = *layout;
    Rows rows;
    if (bySqlite) {
        out.rowsHeld = countRows(*db, out.layout, label);
        if (auto read = rowsBySqlite(*db, out.layout, label))
            rows = std::move(*read);
    }
    // Where SQLite cannot reach every row, the pages of rows give what they hold;
    // a row SQLite did read is taken as it read it.
    if (!out.rowsHeld || static_cast<std::int64_t>(rows.size()) != *out.rowsHeld)
        for (auto& [id, row] : rowsFromPages(real, out.layout, out.ambiguous))
            rows.emplace(id, std::move(row));
    writeRows(into, out.layout, rows);
    out.rowsRead = static_cast<std::int64_t>(rows.size());
    return out;
}

}
