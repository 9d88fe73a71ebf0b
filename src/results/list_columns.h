// The columns of the season lists printed from the printing menu: a bold caption in
// the column header band over a detail text of one or more fields side by side.
#pragma once
#include "report/report.h"

#include <string>
#include <vector>

namespace results {

struct ListColumn {
    const char* name;                  // its elements: <name>Caption and <name>Text
    const char* caption;
    std::vector<std::string> fields;
    int left, width;                   // layout units
    const char* mask = "";             // display mask of a number field
};

// Adds the columns to the report's column header and detail bands.
void addListColumns(report::Report& report, const std::vector<ListColumn>& columns);

// The element that prints the column's fields.
std::string columnText(const char* column);

}
