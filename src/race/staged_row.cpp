/*
 * Compares each value with the stored one, opens the row's edit at the first difference and posts
 * once at the end, ready for the next row.
 */
#include "staged_row.h"

#include "store/table.h"

namespace race {

void StagedRow::beginEdit()
{
    if (!m_editing) {
        m_table.edit();
        m_editing = true;
    }
}

void StagedRow::setInteger(const std::string& field, std::optional<std::int64_t> value)
{
    const bool empty = m_table.isNull(field);
    // Nothing into an empty field is no change, but 0 into an empty field is one.
    if (!value ? empty : (!empty && m_table.asInteger(field) == *value))
        return;
    beginEdit();
    if (value)
        m_table.setInteger(field, *value);
    else
        m_table.clearField(field);
}

void StagedRow::setFloat(const std::string& field, double value)
{
    // The comparison is exact, so a difference in the last digit is written.
    if (!m_table.isNull(field) && m_table.asFloat(field) == value)
        return;
    beginEdit();
    m_table.setFloat(field, value);
}

void StagedRow::setString(const std::string& field, const std::string& text)
{
    if (m_table.asString(field) == text)
        return;
    beginEdit();
    m_table.setString(field, text);
}

bool StagedRow::post()
{
    if (!m_editing)
        return false;
    m_table.post();
    // Reset only after the post returns, so an engine error leaves changed() true.
    m_editing = false;
    return true;
}

}
