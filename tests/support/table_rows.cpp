/*
 * Writes and reads table rows through store::Table, with a table object opened afresh in each call
 * that touches one. The readers walk from first to eof and return plain vectors, which a test can
 * keep and compare after a job has run. folderRows finds the table names, rowsOfTables joins the
 * tables, and rows reads each one.
 */
#include "table_rows.h"

#include "store/append_rows.h"
#include "store/table.h"

#include <algorithm>
#include <filesystem>

namespace testsupport {

void addRow(const std::string& database, const std::string& table, const FieldValues& values)
{
    store::Table t(database, table);
    t.open();
    store::appendRows(t, {values});
}

std::vector<std::string> column(const std::string& database, const std::string& table, const std::string& field,
                                const std::string& index)
{
    store::Table t(database, table);
    t.setIndexName(index);
    t.open();
    std::vector<std::string> values;
    for (t.first(); !t.eof(); t.next())
        values.push_back(t.asString(field));
    return values;
}

std::vector<std::vector<store::Value>> rows(const std::string& database, const std::string& table,
                                            const std::string& index)
{
    store::Table t(database, table);
    t.setIndexName(index);
    t.open();
    std::vector<std::vector<store::Value>> out;
    for (t.first(); !t.eof(); t.next()) {
        std::vector<store::Value> row;
        // Cells follow the definition's field order, so a cell's position tells its field.
        for (const auto& field : t.definition().fields)
            row.push_back(t.value(field.name));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<std::vector<store::Value>> rowsOfTables(const std::string& database,
                                                    const std::vector<std::string>& tables)
{
    std::vector<std::vector<store::Value>> all;
    for (const auto& table : tables) {
        // The heading shows which table a row belongs to: one row in A with B empty gives A, row,
        // B, while the same row in B gives A, B, row.
        all.push_back({table});
        for (auto& row : rows(database, table))
            all.push_back(std::move(row));
    }
    return all;
}

std::int64_t rowCount(const std::string& database, const std::string& table)
{
    store::Table t(database, table);
    t.open();
    return t.recordCount();
}

std::vector<std::vector<store::Value>> folderRows(const std::string& folder)
{
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".db")
            tables.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; unsorted, two equal states could compare as
    // different.
    std::sort(tables.begin(), tables.end());
    return rowsOfTables(folder, tables);
}

}
