// A store table as a report's rows, walked in the order the table is set to:
// a named index, its primary key, or append order for a table without one.
#pragma once
#include "report/data_source.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace report {

class TableSource : public DataSource {
public:
    // The table must be open by the time the report renders. When an index name is
    // given it is set on the table here ("" = primary key).
    explicit TableSource(store::Table& table,
                         const std::optional<std::string>& indexName = std::nullopt);

    void first() override;
    bool atEnd() const override;
    void next() override;
    FieldValue field(const std::string& name) const override;

private:
    store::Table& m_table;
};

}
