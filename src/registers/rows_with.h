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

}
