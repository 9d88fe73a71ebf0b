#include "rows_with.h"

namespace registers {

std::vector<store::Bookmark> rowsWith(store::Table& table, const std::string& field, const std::string& value)
{
    std::vector<store::Bookmark> marks;
    table.setFilter(field, value);   // on the first row it lets through, if any
    for (; !table.eof(); table.next())
        marks.push_back(table.bookmark());
    table.clearFilter();
    return marks;
}

int deleteRowsWith(store::Table& table, const std::string& field, const std::string& value)
{
    int deleted = 0;
    table.setFilter(field, value);   // on the first row it lets through, if any
    // Each delete moves on to the next matching row, or past the last one.
    for (; !table.eof(); ++deleted)
        table.deleteRow();
    table.clearFilter();
    return deleted;
}

}
