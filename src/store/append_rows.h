// Rows given as (field, value) pairs appended to an open table, a post each: how
// default rows, fixtures and benchmark data fill a table. A caller that wants the
// rows in one unit holds a Transaction around the call.
#pragma once
#include "value.h"

#include <string>
#include <utility>
#include <vector>

namespace store {

class Table;

using FieldValues = std::vector<std::pair<std::string, Value>>;

// Fields a row does not name stay empty. Engine errors propagate; the rows
// before the failing one stay posted.
void appendRows(Table& table, const std::vector<FieldValues>& rows);

}
