// Reading what the results engines produce: a field of the rows they return as
// text, and the lines a result file holds, each ended by CR LF.
#pragma once
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace resultstest {

// The field's text; a whole number in decimal, any other number "<number>", a
// field the row does not set "<none>".
inline std::string fieldText(const store::FieldValues& row, const std::string& field)
{
    for (const auto& [name, value] : row)
        if (name == field) {
            if (const auto* s = std::get_if<std::string>(&value))
                return *s;
            if (const auto* i = std::get_if<std::int64_t>(&value))
                return std::to_string(*i);
            return "<number>";
        }
    return "<none>";
}

inline std::vector<std::string> fieldColumn(const std::vector<store::FieldValues>& rows, const std::string& field)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(fieldText(row, field));
    return out;
}

inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

inline constexpr const char* table0Line =
    "<TABLE border align=center cellSpacing=0 cellPadding=0 width=\"100%\" border=0>";
inline constexpr const char* T0 = table0Line;

}
