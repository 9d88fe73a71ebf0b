/*
 * Compares the row a query stands on with the wanted values and updates just the columns that
 * differ. The set of differing columns is a bit mask, which also picks the prepared statement, so
 * each combination is prepared once and then reused.
 */
#include "raw_changed_columns.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>

namespace bench {

namespace {

// The storage class of the cell decides the type of the value, so the comparison sees what SQLite
// actually holds.
store::Value stored(const Statement& found, int column)
{
    switch (sqlite3_column_type(found, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return found.integer(column);
    case SQLITE_FLOAT: return found.real(column);
    default: return found.text(column);
    }
}

// NULL equals wanted empty text but not a wanted 0. Types count too: a stored integer 5 differs
// from a wanted 5.0.
bool same(const store::Value& now, const store::Value& wanted)
{
    if (store::isEmpty(now))
        if (const auto* text = std::get_if<std::string>(&wanted))
            return text->empty();
    return now == wanted;
}

}

ChangedColumns::ChangedColumns(sqlite3* db, std::vector<std::string> columns) : m_db(db), m_columns(std::move(columns))
{
    // The mask has 32 bits, one per column.
    if (m_columns.size() > 32)
        throw std::invalid_argument("too many columns for one update");
}

ChangedColumns::~ChangedColumns() = default;

bool ChangedColumns::write(const Statement& found, const std::vector<std::optional<store::Value>>& wanted)
{
    if (wanted.size() != m_columns.size())
        throw std::invalid_argument("one wanted value per column");
    std::uint32_t changed = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] && !same(stored(found, static_cast<int>(i) + 1), *wanted[i]))
            changed |= 1u << i;
    if (changed == 0)
        return false;
    const std::int64_t row = found.integer(0);
    Statement& st = update(changed);
    st.reset();
    int at = 1;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (changed & (1u << i))
            st.bind(at++, *wanted[i]);
    // The row id takes the parameter after the last value: with columns 0 and 2 changed the mask
    // is 5, the values are parameters 1 and 2, and the row id is 3.
    st.bind(at, row);
    st.run();
    return true;
}

Statement& ChangedColumns::update(std::uint32_t columns)
{
    auto& slot = m_updates[columns];
    if (!slot) {
        std::string sets;
        // Ascending column order here must match the order in which write() binds the values.
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            if (columns & (1u << i))
                sets += (sets.empty() ? "" : ", ") + quoted(m_columns[i]) + " = ?";
        slot = std::make_unique<Statement>(m_db, "UPDATE data SET " + sets + " WHERE rowid = ?");
    }
    return *slot;
}

}
