/*
 * Passes the store's text to the windows unchanged, and turns typed text back into a value by the
 * field's type. Numbers and strings go to the store as text, while dates and times are parsed here
 * first, so text that fails to parse raises an error before the field is set.
 */
#include "field_text.h"

#include "store/errors.h"
#include "store/text_format.h"

#include <optional>

namespace ui {

namespace {

store::FieldType typeOf(const store::Table& table, const std::string& field)
{
    const auto& def = table.definition();
    const int i = def.fieldIndex(field);
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (i < 0)
        throw store::EngineError("Field '" + field + "' not found in " + table.tableName());
    return def.fields[static_cast<std::size_t>(i)].type;
}

double parsedOrThrow(const std::optional<double>& parsed, const QString& text, const char* what)
{
    if (!parsed)
        throw store::EngineError("'" + text.toStdString() + "' is not a valid " + what);
    return *parsed;
}

}

QString fieldText(const store::Table& table, const std::string& field)
{
    return QString::fromStdString(table.asString(field));
}

void setFieldText(store::Table& table, const std::string& field, const QString& text)
{
    const std::string typed = text.trimmed().toStdString();
    const auto type = typeOf(table, field);
    // Text of blanks alone counts as empty for every type, strings included. The type is looked up
    // first, so an unknown field raises an error even then.
    if (typed.empty()) {
        table.clearField(field);
        return;
    }
    switch (type) {
    // A string keeps its outer blanks: " 12 " is passed on whole here, but as "12" for a number.
    case store::FieldType::String: table.setString(field, text.toStdString()); break;
    case store::FieldType::Integer:
    case store::FieldType::Float:
    case store::FieldType::Currency: table.setString(field, typed); break;   // the store checks the number
    case store::FieldType::Date:
        table.setDateTime(field, parsedOrThrow(store::parseTypedDate(typed, store::clockYear()), text, "date"));
        break;
    case store::FieldType::Time: table.setDateTime(field, parsedOrThrow(store::parseTime(typed), text, "time")); break;
    case store::FieldType::DateTime:
        table.setDateTime(field, parsedOrThrow(store::parseTypedDateTime(typed, store::clockYear()), text,
                                               "date and time"));
        break;
    }
}

}
