// Conversions between the values callers use and the values a table file stores:
// text cut to the field width, money in ten-thousandths, dates in milliseconds.
#pragma once
#include "table_def.h"
#include "value.h"

#include <string>

namespace store {

// Throws EngineError (naming `label`) for text that is no value of the field's type,
// and (naming the field too) for a value outside the type's range.
Value toStored(const FieldDef& field, const Value& value, const std::string& label);
// The stored value as callers see it: text, whole number, real or day count; empty as monostate.
Value fromStored(const FieldDef& field, const Value& stored);
Value blankStored(const FieldDef& field);

std::string storedAsString(const FieldDef& field, const Value& stored);
std::int64_t storedAsInteger(const FieldDef& field, const Value& stored, const std::string& label);
double storedAsFloat(const FieldDef& field, const Value& stored, const std::string& label);
double storedAsDateTime(const FieldDef& field, const Value& stored, const std::string& label);
bool storedIsNull(const Value& stored);

// Cuts UTF-8 text to at most `chars` characters.
std::string cutText(const std::string& text, int chars);

}
