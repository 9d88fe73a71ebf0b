// Reads go straight to the table, so the report prints what is posted on disk.
#include "report/table_source.h"

#include "store/table.h"

namespace report {

TableSource::TableSource(store::Table& table, const std::optional<std::string>& indexName)
    : m_table(table)
{
    if (indexName)
        m_table.setIndexName(*indexName);
}

void TableSource::first() { m_table.first(); }

bool TableSource::atEnd() const { return m_table.eof() || !m_table.hasRow(); }

void TableSource::next() { m_table.next(); }

FieldValue TableSource::field(const std::string& name) const
{
    // value() throws for an unknown field before the definition is consulted.
    store::Value value = m_table.value(name);
    const store::TableDef& def = m_table.definition();
    return {def.fields[static_cast<std::size_t>(def.fieldIndex(name))].type, std::move(value)};
}

}
