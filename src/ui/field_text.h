// A field of the current row as the windows show it, and back from typed text.
// The text shown is the store's own (store/text_format.h), so a window and a
// report show a value alike; an empty field shows "".
#pragma once
#include "store/table.h"

#include <QString>

namespace ui {

QString fieldText(const store::Table& table, const std::string& field);

// Writes into the row being edited or appended. Empty text clears the field; text
// that the field's type cannot take raises store::EngineError. Dates read as typed
// (store::parseTypedDate, about this year by the clock); a date-time takes a date
// alone as its midnight, as it shows one.
void setFieldText(store::Table& table, const std::string& field, const QString& text);

}
