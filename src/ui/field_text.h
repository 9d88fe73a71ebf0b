// A field of the current row as the windows show it, and back from typed text, in
// the program's fixed formats (store/text_format.h); an empty field shows "".
#pragma once
#include "store/table.h"

#include <QString>

namespace ui {

QString fieldText(const store::Table& table, const std::string& field);

// Writes into the row being edited or appended. Empty text clears the field; text
// that the field's type cannot take raises store::EngineError.
void setFieldText(store::Table& table, const std::string& field, const QString& text);

}
