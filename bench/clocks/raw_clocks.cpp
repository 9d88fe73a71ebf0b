/*
 * Builds the clock table in a plain SQLite file from the catalogue's definition, then inserts
 * clock records into it. The constructor names the columns c0, c1 and so on by field position.
 * write() relies on those positions for its look-up and its bindings, so a change in the
 * catalogue's field order must be followed there. A bird already held is skipped, so writing the
 * same records again adds none.
 */
#include "raw_clocks.h"

#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "clocks/clock_table_writer.h"
#include "store/field_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

void text(sqlite3_stmt* st, int at, const std::string& s)
{
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the string must outlive
    // the step that uses it; here it belongs to a record in the caller's vector.
    sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

const store::TableDef& clockDef() { return catalogue::findCatalogueEntry(clocks::clockTable)->def; }

}

RawClocks::RawClocks(const std::string& path) : m_file(path)
{
    m_file.exec("DROP TABLE IF EXISTS data");
    const store::TableDef& def = clockDef();
    std::string sql = "CREATE TABLE data(rid INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        sql += ", c" + std::to_string(i) + (def.fields[i].type == store::FieldType::String ? " TEXT" : " NUMERIC");
    m_file.exec(sql + ")");
    // The primary key's field numbers, kept to extend the non-unique indexes below. With key
    // fields 0 to 3, an index on field 2 would become c2, c0, c1, c3.
    std::vector<int> key;
    for (const auto& name : store::splitFieldList(def.primaryKey()->fields))
        key.push_back(def.fieldIndex(name));
    for (std::size_t i = 0; i < def.indexes.size(); ++i) {
        const auto& ix = def.indexes[i];
        std::string columns;
        std::vector<int> fields;
        for (const auto& name : store::splitFieldList(ix.fields)) {
            const int f = def.fieldIndex(name);
            fields.push_back(f);
            columns += (columns.empty() ? "c" : ", c") + std::to_string(f);
            if (ix.caseInsensitive && def.fields[static_cast<std::size_t>(f)].type == store::FieldType::String)
                columns += " COLLATE NOCASE";
        }
        // A non-unique index ends in the key's fields not already in it, as the
        // store's does: each insert writes the same index entries on both sides.
        if (!ix.primary && !ix.unique)
            for (const int f : key)
                if (std::find(fields.begin(), fields.end(), f) == fields.end())
                    columns += ", c" + std::to_string(f);
        m_file.exec(std::string(ix.primary ? "CREATE UNIQUE INDEX" : "CREATE INDEX") + " ix" + std::to_string(i)
                    + " ON data(" + columns + ")");
    }
}

int RawClocks::write(const std::vector<clocks::ClockRecord>& records)
{
    m_file.exec("BEGIN");
    // The look-up runs inside the same transaction as the inserts, so it also finds birds added
    // earlier in this call: a bird repeated in the records is written once.
    Statement find(m_file.db(), "SELECT rid FROM data WHERE c0 = ? AND c1 = ? AND c2 = ? AND c3 = ? LIMIT 1");
    std::string sql = "INSERT INTO data VALUES (NULL";
    for (std::size_t i = 0; i < clockDef().fields.size(); ++i)
        sql += ", ?";
    Statement insert(m_file.db(), sql + ")");
    const store::TableDef& def = clockDef();
    const store::FieldDef& dateField = def.fields[static_cast<std::size_t>(def.fieldIndex("BirdClockDate"))];
    int written = 0;
    for (const auto& r : records) {
        text(find, 1, r.memNo);
        text(find, 2, r.letters);
        text(find, 3, r.year);
        text(find, 4, r.ringNo);
        const bool held = sqlite3_step(find) == SQLITE_ROW;
        sqlite3_reset(find);
        if (held)
            continue;
        // Fields in the clock table's order; the nomination fields stay empty.
        text(insert, 1, r.memNo);
        text(insert, 2, r.letters);
        text(insert, 3, r.year);
        text(insert, 4, r.ringNo);
        text(insert, 5, r.colour);
        text(insert, 6, r.sex);
        // Seconds become milliseconds, 21600 being stored as 21600000; the cast comes first so
        // that the product is computed in 64 bits.
        sqlite3_bind_int64(insert, 7, static_cast<sqlite3_int64>(r.clockSeconds) * 1000);
        // The date as the store keeps it: the day count in milliseconds.
        if (r.date)
            sqlite3_bind_int64(insert, 8, std::get<std::int64_t>(store::toStored(
                                              dateField, store::encodeDate(r.date->year, r.date->month, r.date->day),
                                              clocks::clockTable)));
        else
            sqlite3_bind_null(insert, 8);
        text(insert, 9, r.memberName);
        for (int at = 10; at <= 16; ++at)
            sqlite3_bind_text(insert, at, "", 0, SQLITE_STATIC);
        text(insert, 17, r.group);
        text(insert, 18, r.orgName);
        text(insert, 19, r.raceName);
        text(insert, 20, r.clockName);
        // A reset keeps the values bound for the previous bird, so a missing one has to be bound
        // as null, here as for the date. Without that, this bird would be stored with the previous
        // bird's value.
        if (r.varTime)
            sqlite3_bind_int64(insert, 21, *r.varTime);
        else
            sqlite3_bind_null(insert, 21);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_file.db()));
        sqlite3_reset(insert);
        ++written;
    }
    m_file.exec("COMMIT");
    return written;
}

int RawClocks::rowCount()
{
    // COUNT(*) gives one row even for an empty table, so a single step is enough and an empty
    // table reads as 0.
    Statement count(m_file.db(), "SELECT COUNT(*) FROM data");
    sqlite3_step(count);
    return sqlite3_column_int(count, 0);
}

}
