// Field writes into the current row of a table that start the row's edit only at
// the first value that differs from the stored one, so a pass over a race file
// writes only the rows it changes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace race {

class StagedRow {
public:
    explicit StagedRow(store::Table& table) : m_table(table) {}

    // Nothing: the field is emptied.
    void setInteger(const std::string& field, std::optional<std::int64_t> value);
    void setFloat(const std::string& field, double value);
    void setString(const std::string& field, const std::string& text);

    // Posts the edit when a field changed; true when it did.
    bool post();
    bool changed() const { return m_editing; }

private:
    void beginEdit();

    store::Table& m_table;
    bool m_editing = false;
};

}
