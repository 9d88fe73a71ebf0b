#include "cursor_sql.h"
#include "errors.h"
#include "table_file.h"
#include "platform/paths.h"

namespace store {

namespace {
bool nullable(const TableDef& def, const OrderColumn& c)
{
    return c.field >= 0 && def.fields[static_cast<size_t>(c.field)].type != FieldType::String;
}

void addTieBreakers(const TableDef& def, Order& order, const std::string& label)
{
    if (const IndexDef* pk = def.primaryKey()) {
        for (const auto& c : indexColumns(def, *pk, label)) {
            bool present = false;
            for (const auto& o : order)
                present = present || o.field == c.field;
            if (!present)
                order.push_back({c.field, false, c.noCase});
        }
    }
}

struct Builder {
    const TableDef& def;
    const std::vector<Value>& values;
    Predicate p;

    std::string bindValue(size_t i)
    {
        p.from.push_back(static_cast<int>(i));
        return "?";
    }
    // "Comes after v" in the column's direction; empty string when nothing can.
    std::string greater(const OrderColumn& c, size_t i)
    {
        const std::string col = columnExpr(def, c);
        if (!c.descending) {
            if (isEmpty(values[i]))
                return col + " IS NOT NULL";
            return col + " > " + bindValue(i);
        }
        if (isEmpty(values[i]))
            return {};
        if (nullable(def, c))
            return "(" + col + " < " + bindValue(i) + " OR " + col + " IS NULL)";
        return col + " < " + bindValue(i);
    }
    std::string equal(const OrderColumn& c, size_t i)
    {
        const std::string col = columnExpr(def, c);
        if (isEmpty(values[i]))
            return col + " IS NULL";
        return col + " = " + bindValue(i);
    }
    // "At or after the key" on the longest run of leading columns that one seek
    // can take: as a row value over them, which SQLite bounds by the whole run,
    // so a leading field that hardly varies costs nothing. The run ends where
    // the direction turns, at an empty key value (nothing sorts before it), and,
    // descending, before a column that can be empty: a row value would leave out
    // its empty values, which come last. Collations go on the bound values, where
    // the planner still matches the index.
    std::string seekBound(const Order& order)
    {
        const bool down = order[0].descending;
        size_t run = 0;
        while (run < values.size() && order[run].descending == down && !isEmpty(values[run])
               && !(down && nullable(def, order[run])))
            ++run;
        if (run == 0)
            return {};
        const char* op = down ? " <= " : " >= ";
        if (run == 1)
            return columnExpr(def, order[0]) + op + bindValue(0);
        std::string cols, marks;
        for (size_t i = 0; i < run; ++i) {
            cols += (i ? ", " : "") + columnName(order[i].field);
            marks += (i ? ", " : "") + bindValue(i) + (order[i].noCase ? " COLLATE NOCASE" : "");
        }
        return "(" + cols + ")" + op + "(" + marks + ")";
    }
    std::string after(const Order& order, size_t i, bool strict)
    {
        const std::string gt = greater(order[i], i);
        std::string rest;
        if (i + 1 == values.size()) {
            if (strict)
                return gt.empty() ? "0" : gt;
            rest = equal(order[i], i);
        } else {
            // Placeholders bind in text order, so the parts are built left to right.
            const std::string eq = equal(order[i], i);
            rest = eq + " AND " + after(order, i + 1, strict);
        }
        if (gt.empty())
            return "(" + rest + ")";
        return "(" + gt + " OR (" + rest + "))";
    }
};
}

std::string columnName(int field)
{
    if (field < 0)
        return "rid";
    std::string name = std::to_string(field);
    name.insert(name.begin(), 'c');
    return name;
}

std::string columnList(const TableDef& def)
{
    std::string cols;
    for (size_t i = 0; i < def.fields.size(); ++i)
        cols += (i ? ", " : "") + columnName(static_cast<int>(i));
    return cols;
}

std::string bindMarks(std::size_t count)
{
    std::string marks;
    for (size_t i = 0; i < count; ++i)
        marks += i ? ", ?" : "?";
    return marks;
}

std::string insertRowSql(const TableDef& def)
{
    return "INSERT INTO data(" + columnList(def) + ") VALUES(" + bindMarks(def.fields.size()) + ")";
}

Order indexColumns(const TableDef& def, const IndexDef& index, const std::string& label)
{
    Order out;
    for (const auto& name : splitFieldList(index.fields)) {
        const int f = def.fieldIndex(name);
        if (f < 0)
            throw EngineError("Field '" + name + "' of index '" + index.name + "' is not in the table.\nTable: " + label);
        OrderColumn c;
        c.field = f;
        c.descending = index.descending && (index.descField.empty() || platform::sameNoCase(index.descField, name));
        c.noCase = index.caseInsensitive && def.fields[static_cast<size_t>(f)].type == FieldType::String;
        out.push_back(c);
    }
    if (out.empty())
        throw EngineError("Index '" + index.name + "' has no fields.\nTable: " + label);
    if (!index.primary && !index.unique)
        addTieBreakers(def, out, label);
    return out;
}

Order indexOrder(const TableDef& def, const IndexDef* index, const std::string& label)
{
    Order out;
    if (index)
        out = indexColumns(def, *index, label);
    out.push_back({-1, false, false});
    return out;
}

Order fieldListOrder(const TableDef& def, const std::string& fields, const std::string& label)
{
    Order out;
    for (const auto& name : splitFieldList(fields)) {
        const int f = def.fieldIndex(name);
        if (f < 0)
            throw EngineError("Field '" + name + "' not found.\nTable: " + label);
        out.push_back({f, false, false});
    }
    addTieBreakers(def, out, label);
    out.push_back({-1, false, false});
    return out;
}

Order reversed(const Order& order)
{
    Order out = order;
    for (auto& c : out)
        c.descending = !c.descending;
    return out;
}

std::string columnExpr(const TableDef&, const OrderColumn& c)
{
    return c.noCase ? columnName(c.field) + " COLLATE NOCASE" : columnName(c.field);
}

std::string orderByClause(const TableDef& def, const Order& order)
{
    std::string out;
    for (const auto& c : order) {
        if (!out.empty())
            out += ", ";
        out += columnExpr(def, c);
        if (c.descending)
            out += " DESC";
    }
    return out;
}

Predicate afterKey(const TableDef& def, const Order& order, const std::vector<Value>& values, bool strict)
{
    Builder b{def, values, {}};
    if (values.empty())
        return {"1", {}, false};
    // A bound the planner can seek on; the OR chain only sorts out ties.
    const OrderColumn& lead = order[0];
    const std::string col = columnExpr(def, lead);
    std::string bound;
    if (!lead.descending || !nullable(def, lead)) {
        bound = b.seekBound(order);
    } else if (isEmpty(values[0])) {
        bound = col + " IS NULL";
    } else {
        bound = col + " <= " + b.bindValue(0);
        b.p.nullTail = true;
    }
    std::string chain;
    if (b.p.nullTail) {
        // Within the bound the lead is never NULL, so the plain chain is exact.
        // Every value bound must have its placeholder in the text: a spare one
        // would shift the LIMIT's.
        if (values.size() == 1 && !strict) {
            chain = "1";
        } else {
            const std::string lt = col + " < " + b.bindValue(0);
            if (values.size() == 1) {
                chain = lt;
            } else {
                const std::string eq = b.equal(lead, 0);
                const std::string tail = b.after(order, 1, strict);
                chain = "(" + lt + " OR (" + eq + " AND " + tail + "))";
            }
        }
    } else {
        chain = b.after(order, 0, strict);
    }
    b.p.sql = bound.empty() ? chain : bound + " AND " + chain;
    return b.p;
}

Predicate equalKey(const TableDef& def, const Order& order, const std::vector<Value>& values)
{
    Builder b{def, values, {}};
    std::string sql;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!sql.empty())
            sql += " AND ";
        sql += b.equal(order[i], i);
    }
    b.p.sql = sql.empty() ? "1" : sql;
    return b.p;
}

}
