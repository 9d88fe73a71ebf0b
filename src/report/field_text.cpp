// One place turns stored values into printed text, so every report reads alike.
#include "report/field_text.h"

#include "report/display_mask.h"
#include "store/text_format.h"

#include <variant>

namespace report {

namespace {

// Text that does not parse as a number counts as 0. An empty value must not get here, so
// fieldText() returns before calling this.
double asNumber(const store::Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    return store::parseFloat(std::get<std::string>(v)).value_or(0.0);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}

QString fieldText(const FieldValue& field, const QString& mask)
{
    const store::Value& v = field.value;
    if (store::isEmpty(v))
        return {};
    // Only text in a text field leaves here; text stored in a number or date field goes on to be
    // parsed.
    if (const auto* s = std::get_if<std::string>(&v); s && field.type == store::FieldType::String)
        return q(*s);

    const double n = asNumber(v);
    switch (field.type) {
    // Leaves the switch for the two returns at the end, which ignore the mask.
    case store::FieldType::String:
        break;
    case store::FieldType::Date:
        return q(store::formatDate(n));
    case store::FieldType::Time:
        return q(store::formatTime(n));
    case store::FieldType::DateTime:
        return q(store::formatDateTimeOrDate(n));
    case store::FieldType::Integer:
    case store::FieldType::Float:
    case store::FieldType::Currency:
        // A mask outranks the two decimals of currency: 2.5 with the mask "0.0000" prints as
        // 2.5000.
        if (!mask.isEmpty())
            return formatWithMask(n, mask);
        if (field.type == store::FieldType::Currency)
            return q(store::formatFixed(n, 2));
        // Printed from the stored integer and not from n, since a double holds whole numbers
        // exactly only up to 2^53.
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return QString::number(*i);
        return q(store::formatFloat(n));
    }
    // A number or text in a text field: as the store would show it.
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return QString::number(*i);
    return q(store::formatFloat(n));
}

}
