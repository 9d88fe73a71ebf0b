/*
 * Looks up field types, fields and indexes by name and splits field lists. Names match without
 * regard to ASCII case, and the first match wins. Nothing here throws for an unknown name: the
 * caller gets false, -1 or nullptr and must check it.
 */
#include "table_def.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"


namespace store {

namespace {
struct TypeName { FieldType type; const char* name; };
// Serves both directions of the lookup. The names are also written into each table's stored
// layout, so one renamed here would make existing tables unreadable.
constexpr TypeName kTypeNames[] = {
    {FieldType::String, "String"},     {FieldType::Integer, "Integer"},
    {FieldType::Float, "Float"},       {FieldType::Currency, "Currency"},
    {FieldType::Date, "Date"},         {FieldType::Time, "Time"},
    {FieldType::DateTime, "DateTime"},
};

std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && platform::isAsciiSpace(s[b]))
        ++b;
    while (e > b && platform::isAsciiSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}
}

const char* fieldTypeName(FieldType type)
{
    for (const auto& t : kTypeNames)
        if (t.type == type)
            return t.name;
    return "String";
}

// Leaves type as it was when the name is unknown.
bool fieldTypeFromName(const std::string& name, FieldType& type)
{
    for (const auto& t : kTypeNames) {
        if (platform::sameNoCase(name, t.name)) {
            type = t.type;
            return true;
        }
    }
    return false;
}

std::vector<std::string> splitFieldList(const std::string& fields)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes size() so that text after the last ';' is read. "MemNo;Letters;" has 14
    // characters: parts start at 0, 6 and 14, and the last is empty and dropped.
    while (start <= fields.size()) {
        size_t end = fields.find(';', start);
        if (end == std::string::npos)
            end = fields.size();
        std::string part = trimmed(fields.substr(start, end - start));
        if (!part.empty())
            out.push_back(part);
        start = end + 1;
    }
    return out;
}

int TableDef::fieldIndex(const std::string& fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (platform::sameNoCase(fields[i].name, fieldName))
            return static_cast<int>(i);
    return -1;
}

const IndexDef* TableDef::primaryKey() const
{
    for (const auto& ix : indexes)
        if (ix.primary)
            return &ix;
    return nullptr;
}

// The pointer leads into indexes and is good only until that vector changes. A primary key is
// found by "" alone, even if it carries a name.
const IndexDef* TableDef::findIndex(const std::string& indexName) const
{
    if (indexName.empty())
        return primaryKey();
    for (const auto& ix : indexes)
        if (!ix.primary && platform::sameNoCase(ix.name, indexName))
            return &ix;
    return nullptr;
}

}
