// Rows held in memory: for reports over values that live in no table, and for
// tests of report layouts that need no database.
#pragma once
#include "report/data_source.h"

#include <cstddef>
#include <string>
#include <vector>

namespace report {

class MemorySource : public DataSource {
public:
    struct Column {
        std::string name;
        store::FieldType type = store::FieldType::String;
    };

    explicit MemorySource(std::vector<Column> columns);
    // One value per column, in column order; a short row is filled with empty values.
    void addRow(std::vector<store::Value> values);
    std::size_t rowCount() const { return m_rows.size(); }

    void first() override { m_row = 0; }
    bool atEnd() const override { return m_row >= m_rows.size(); }
    void next() override;
    FieldValue field(const std::string& name) const override;

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<store::Value>> m_rows;
    std::size_t m_row = 0;
};

}
