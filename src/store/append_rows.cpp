/*
 * Fills a table row by row, posting each one before the next is begun.
 */
#include "append_rows.h"

#include "table.h"

namespace store {

void appendRows(Table& table, const std::vector<FieldValues>& rows)
{
    for (const auto& row : rows) {
        table.append();
        for (const auto& [field, value] : row)
            table.setValue(field, value);
        table.post();
    }
}

}
