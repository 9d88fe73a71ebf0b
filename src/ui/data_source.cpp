#include "data_source.h"

#include "field_text.h"

namespace ui {

DataSource::DataSource(store::Table& table, QObject* parent) : QObject(parent), m_table(table) {}

bool DataSource::canWalk() const { return m_table.state() == store::Table::State::Browse; }

std::vector<QStringList> DataSource::readRows(const std::vector<std::string>& fields)
{
    std::vector<QStringList> rows;
    if (!canWalk())
        return rows;
    const int current = currentRow();
    for (m_table.first(); !m_table.eof(); m_table.next()) {
        QStringList row;
        for (const auto& field : fields)
            row << fieldText(m_table, field);
        rows.push_back(row);
    }
    moveToRow(current < 0 ? 0 : current);
    return rows;
}

bool DataSource::moveToRow(int row)
{
    if (!m_table.isOpen() || row < 0)
        return false;
    m_table.first();
    if (!m_table.hasRow())
        return false;
    for (int i = 0; i < row; ++i) {
        m_table.next();
        if (m_table.eof())
            return false;
    }
    return true;
}

bool DataSource::goToRow(int row)
{
    const bool moved = moveToRow(row);
    emit currentChanged();
    return moved;
}

int DataSource::currentRow()
{
    if (!canWalk() || !m_table.hasRow())
        return -1;
    // No bookmarks in the store: the row is found again by its values. Rows that are
    // alike in every field are alike to the user too, so the first of them will do.
    std::vector<store::Value> wanted;
    for (const auto& f : m_table.definition().fields)
        wanted.push_back(m_table.value(f.name));
    int row = 0;
    for (m_table.first(); !m_table.eof(); m_table.next(), ++row) {
        bool same = true;
        for (std::size_t i = 0; same && i < wanted.size(); ++i)
            same = m_table.value(m_table.definition().fields[i].name) == wanted[i];
        if (same)
            return row;
    }
    m_table.first();
    return -1;
}

}
