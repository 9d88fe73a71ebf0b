// Field names match without regard to case, as they do on a store table.
#include "report/memory_source.h"

#include "report/errors.h"

#include <utility>

namespace report {

MemorySource::MemorySource(std::vector<Column> columns) : m_columns(std::move(columns)) {}

void MemorySource::addRow(std::vector<store::Value> values)
{
    // Every row gets exactly one value per column, which field() relies on when it indexes: short
    // rows are filled up, surplus values dropped.
    values.resize(m_columns.size());
    m_rows.push_back(std::move(values));
}

void MemorySource::next()
{
    if (m_row < m_rows.size())
        ++m_row;
}

FieldValue MemorySource::field(const std::string& name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!store::sameName(m_columns[i].name, name))
            continue;
        // The name is matched first, so an unknown field throws even past the last row, where a
        // known one reads as empty with its type.
        if (atEnd())
            return {m_columns[i].type, {}};
        return {m_columns[i].type, m_rows[m_row][i]};
    }
    throw ReportError("Field '" + name + "' not found");
}

}
