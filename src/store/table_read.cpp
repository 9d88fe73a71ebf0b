// Reads of a table object's current row, or of the row being edited.
#include "money.h"
#include "table_impl.h"

#include <cmath>

namespace store {

// Does nothing outside Browse or without a current row, so the buffer of a row being edited is
// never replaced here.
void Table::loadRow(bool forceReload) const
{
    // Another table object may have posted to this row since it was read.
    if (m_state == State::Browse && m_hasRow
        && (forceReload || m_impl->rowGeneration != m_impl->file->generation())) {
        // When reloadCurrent returns false, the generation is recorded here, so later reads do not
        // try again until the file's generation moves on or a reload is forced.
        if (!m_impl->reloadCurrent())
            m_impl->rowGeneration = m_impl->file->generation();
    }
}

// The typed getters go through here. The pointer leads into m_impl's edit buffer during Edit or
// Insert, else into its current row, and is null when there is no row; each getter then gives its
// own empty value.
const Value* Table::cell(const std::string& field, const FieldDef*& def) const
{
    checkActive("read");
    const int f = m_impl->fieldOrThrow(field);
    def = &m_impl->def().fields[static_cast<size_t>(f)];
    if (m_state == State::Edit || m_state == State::Insert)
        return &m_impl->edit[static_cast<size_t>(f)];
    if (!m_hasRow)
        return nullptr;
    loadRow();
    m_impl->noteRead(f);
    return &m_impl->row[static_cast<size_t>(f)];
}

Value Table::value(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return v ? fromStored(*fd, *v) : Value{};
}

bool Table::isNull(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return !v || storedIsNull(*v);
}

std::string Table::asString(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return v ? storedAsString(*fd, *v) : std::string();
}

std::int64_t Table::asInteger(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return v ? storedAsInteger(*fd, *v, m_impl->label()) : 0;
}

double Table::asFloat(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return v ? storedAsFloat(*fd, *v, m_impl->label()) : 0.0;
}

double Table::asCurrency(const std::string& field) const
{
    // Rounds to four decimals, halves away from zero: 1.23456 becomes 12345.6, then 12346, then
    // 1.2346.
    return std::round(asFloat(field) * 10000.0) / 10000.0;
}

std::int64_t Table::asMoney(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    if (!v || storedIsNull(*v))
        return 0;
    // A Currency field held as an integer is already in units of 1/moneyScale, so it is returned
    // without passing through a double, which cannot hold every large integer exactly.
    if (fd->type == FieldType::Currency) {
        if (const auto* whole = std::get_if<std::int64_t>(v))
            return *whole;
    }
    // Text that parseMoney cannot read falls through to the float conversion below.
    if (fd->type == FieldType::String) {
        if (const auto amount = parseMoney(std::get<std::string>(*v)))
            return *amount;
    }
    return std::llround(storedAsFloat(*fd, *v, m_impl->label()) * static_cast<double>(moneyScale));
}

double Table::asDateTime(const std::string& field) const
{
    const FieldDef* fd = nullptr;
    const Value* v = cell(field, fd);
    return v ? storedAsDateTime(*fd, *v, m_impl->label()) : 0.0;
}

}
