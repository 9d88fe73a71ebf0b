// The SQL of ordered access: an order is the index's fields plus tie-breakers
// (primary key, then append order), and "rows after this one" is a keyset
// predicate, so every move is an index seek whatever the table's size.
// Empty text is stored as '' and only numbers and dates can be NULL, which sort
// first ascending and last descending, as the engine's blanks do.
#pragma once
#include "table_def.h"
#include "value.h"

#include <string>
#include <vector>

namespace store {

struct OrderColumn {
    int field = -1;          // -1: the row id (append order)
    bool descending = false;
    bool noCase = false;
};
using Order = std::vector<OrderColumn>;

// Columns of an index as stored: its fields, then the primary key's for a
// non-unique secondary index. Throws EngineError for a field not in the table.
Order indexColumns(const TableDef& def, const IndexDef& index, const std::string& label);
// The full walk order of an index (nullptr: append order), ending in the row id.
Order indexOrder(const TableDef& def, const IndexDef* index, const std::string& label);
// Ascending order over a field list, with the same tie-breakers.
Order fieldListOrder(const TableDef& def, const std::string& fields, const std::string& label);
Order reversed(const Order& order);
// The row id alone: the order rows are stored in.
inline Order storageOrder() { return {OrderColumn{}}; }

std::string columnExpr(const TableDef& def, const OrderColumn& c);
std::string orderByClause(const TableDef& def, const Order& order);

// A predicate's text depends only on the shape of its key (the order, how many
// values, which are blank), not on the values: its placeholders say which key
// value each takes, so one prepared statement serves every key of that shape.
struct Predicate {
    std::string sql;            // "1" when nothing restricts
    std::vector<int> from;      // per placeholder, in text order: the key value's position
    // For a descending nullable leading column: the NULL rows, which follow every
    // other row, have to be read by a second query.
    bool nullTail = false;
};

// Rows after (strict) or at-or-after `values` in `order`, on its first
// values.size() columns. Values are in stored form. The seek is bounded by the
// whole leading run of columns of one direction, not by the first field alone.
Predicate afterKey(const TableDef& def, const Order& order, const std::vector<Value>& values, bool strict);
// Rows equal to `values` on the first values.size() columns of the order.
Predicate equalKey(const TableDef& def, const Order& order, const std::vector<Value>& values);

}
