// The rows of an open table whose text field holds one value: known by bookmark
// before any of them is changed, or deleted. The table is left unfiltered.
#pragma once
#include "store/table.h"

#include <string>
#include <vector>

namespace registers {

std::vector<store::Bookmark> rowsWith(store::Table& table, const std::string& field, const std::string& value);

// Returns how many went.
int deleteRowsWith(store::Table& table, const std::string& field, const std::string& value);

// True when one of `rows`, once its `field` holds `value`, would take the key of a
// primary or unique index that a row outside `rows` holds: the change would be
// refused part way. Reads only; the table is left in primary order.
bool keyTakenWith(store::Table& table, const std::vector<store::Bookmark>& rows, const std::string& field,
                  const std::string& value);

// The refusal of a change whose new key a row of the table holds already.
std::string keyTakenText(const std::string& file);

}
