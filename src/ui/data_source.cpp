#include "data_source.h"

#include "field_text.h"

namespace ui {

namespace {

// prior() reads a row a step where next() reads ahead: a longer way back is
// walked again from the first row.
constexpr int kStepsBack = 64;

}

DataSource::DataSource(store::Table& table, QObject* parent) : QObject(parent), m_table(table) {}

bool DataSource::canWalk() const { return m_table.state() == store::Table::State::Browse; }

std::vector<QStringList> DataSource::readRows(const std::vector<std::string>& fields, std::vector<RowValues>* values)
{
    std::vector<QStringList> rows;
    if (values)
        values->clear();
    if (!canWalk())
        return rows;
    const RowValues stoodOn = rowValues();
    int back = -1;
    for (m_table.first(); !m_table.eof(); m_table.next()) {
        RowValues here = rowValues();
        // Rows alike in every field are alike to the user too: the first of them will do.
        if (back < 0 && here == stoodOn)
            back = static_cast<int>(rows.size());
        QStringList row;
        for (const auto& field : fields)
            row << fieldText(m_table, field);
        rows.push_back(row);
        if (values)
            values->push_back(std::move(here));
    }
    walkTo(back < 0 ? 0 : back);
    return rows;
}

bool DataSource::moveToRow(int row, const RowValues& shown)
{
    if (!m_table.isOpen() || row < 0)
        return false;
    if (shown.empty())
        return walkTo(row);
    if (stepTo(row) && rowValues() == shown)
        return true;
    // Rows came or went since the control read them.
    return findValues(shown);
}

bool DataSource::goToRow(int row, const RowValues& shown)
{
    const bool moved = moveToRow(row, shown);
    emit currentChanged();
    return moved;
}

int DataSource::currentRow()
{
    if (!canWalk() || !m_table.hasRow())
        return -1;
    const RowValues wanted = rowValues();
    int row = 0;
    for (m_table.first(); !m_table.eof(); m_table.next(), ++row) {
        if (rowValues() == wanted) {
            m_atRow = row;
            m_atValues = wanted;
            return row;
        }
    }
    m_table.first();
    return -1;
}

RowValues DataSource::rowValues() const
{
    RowValues values;
    if (!m_table.isOpen() || (canWalk() && !m_table.hasRow()))
        return values;
    for (const auto& f : m_table.definition().fields)
        values.push_back(m_table.value(f.name));
    return values;
}

bool DataSource::walkTo(int row)
{
    m_atRow = -1;
    m_table.first();
    if (!m_table.hasRow())
        return false;
    for (int i = 0; i < row; ++i) {
        m_table.next();
        if (m_table.eof())
            return false;
    }
    m_atRow = row;
    m_atValues = rowValues();
    return true;
}

bool DataSource::stepTo(int row)
{
    const bool fromThere = m_atRow >= 0 && row - m_atRow >= -kStepsBack && canWalk() && m_table.hasRow()
        && rowValues() == m_atValues;
    if (!fromThere)
        return walkTo(row);
    for (; m_atRow < row; ++m_atRow) {
        m_table.next();
        if (m_table.eof())
            break;
    }
    for (; m_atRow > row; --m_atRow) {
        m_table.prior();
        if (m_table.bof())
            break;
    }
    if (m_atRow != row) {
        m_atRow = -1;
        return false;
    }
    m_atValues = rowValues();
    return true;
}

bool DataSource::findValues(const RowValues& values)
{
    m_atRow = -1;
    int row = 0;
    for (m_table.first(); !m_table.eof(); m_table.next(), ++row) {
        if (rowValues() == values) {
            m_atRow = row;
            m_atValues = values;
            return true;
        }
    }
    return false;
}

}
