#include "rows_with.h"

#include "platform/paths.h"

#include <algorithm>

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

bool keyTakenWith(store::Table& table, const std::vector<store::Bookmark>& rows, const std::string& field,
                  const std::string& value)
{
    bool taken = false;
    for (const store::IndexDef& index : table.definition().indexes) {
        if (!index.primary && !index.unique)
            continue;
        const std::vector<std::string> fields = store::splitFieldList(index.fields);
        const auto holds = [&](const std::string& f) { return platform::sameNoCase(f, field); };
        if (std::none_of(fields.begin(), fields.end(), holds))
            continue;
        // The keys the rows would have, read before the index is searched.
        std::vector<std::vector<store::Value>> keys;
        for (const auto& row : rows) {
            if (!table.gotoBookmark(row))
                continue;
            std::vector<store::Value> key;
            for (const auto& f : fields)
                key.push_back(holds(f) ? store::Value(value) : table.value(f));
            keys.push_back(std::move(key));
        }
        table.setIndexName(index.primary ? "" : index.name);
        for (const auto& key : keys)
            // A row of the set itself takes its new key along (a case-blind key, say).
            if (table.findKey(key) && std::find(rows.begin(), rows.end(), table.bookmark()) == rows.end())
                taken = true;
        table.setIndexName("");
        if (taken)
            return true;
    }
    return false;
}

std::string keyTakenText(const std::string& file) { return "Key violation.\nTable: " + file; }

}
