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
    if (table.isNull(field))
        return {};
    std::string text;
    switch (typeOf(table, field)) {
    case store::FieldType::String: text = table.asString(field); break;
    case store::FieldType::Integer: text = std::to_string(table.asInteger(field)); break;
    case store::FieldType::Float: text = store::formatFloat(table.asFloat(field)); break;
    case store::FieldType::Currency: text = store::formatFloat(table.asCurrency(field)); break;
    case store::FieldType::Date: text = store::formatDate(table.asDateTime(field)); break;
    case store::FieldType::Time: text = store::formatTime(table.asDateTime(field)); break;
    case store::FieldType::DateTime: text = store::formatDateTime(table.asDateTime(field)); break;
    }
    return QString::fromStdString(text);
}

void setFieldText(store::Table& table, const std::string& field, const QString& text)
{
    const std::string typed = text.trimmed().toStdString();
    const auto type = typeOf(table, field);
    if (typed.empty()) {
        table.clearField(field);
        return;
    }
    switch (type) {
    case store::FieldType::String: table.setString(field, text.toStdString()); break;
    case store::FieldType::Integer:
    case store::FieldType::Float:
    case store::FieldType::Currency: table.setString(field, typed); break;   // the store checks the number
    case store::FieldType::Date: table.setDateTime(field, parsedOrThrow(store::parseDate(typed), text, "date")); break;
    case store::FieldType::Time: table.setDateTime(field, parsedOrThrow(store::parseTime(typed), text, "time")); break;
    case store::FieldType::DateTime:
        table.setDateTime(field, parsedOrThrow(store::parseDateTime(typed), text, "date and time"));
        break;
    }
}

}
