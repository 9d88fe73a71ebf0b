/*
 * Counts, writes and deletes adverts in whichever table the caller passes, moving that table's
 * current row as it goes. A write finds or appends its row, fills the fields and posts; a delete
 * hands back the row it lands on, read by advertRow(). Choices travel as optionals, where unset
 * means an empty field on reading and an untouched one on writing.
 */
#include "yearbook_adverts.h"

#include <charconv>

namespace results {

namespace {

// Called between append() or edit() and post(), so the choices go into the same row write as the
// name and contact.
void setChoices(store::Table& table, const AdvertEntry& entry)
{
    if (entry.accStatus)
        table.setString("AccStatus", *entry.accStatus);
    if (entry.content)
        table.setString("Content", *entry.content);
    if (entry.size)
        table.setString("Size", *entry.size);
}

std::optional<std::string> choice(const store::Table& table, const char* field)
{
    std::string value = table.asString(field);
    if (value.empty())
        return std::nullopt;
    return value;
}

}

const char* advertTable(AdvertKind kind) { return kind == AdvertKind::General ? "AdvertGeneral" : "AdvertClubs"; }

// The match is exact, so "full" weighs 0. The weights are binary fractions and add up without
// rounding: "Full", "3 Quarter" and two "Half" give exactly 2.75.
double sizePages(const std::string& size)
{
    if (size == "Full")
        return 1;
    if (size == "3 Quarter")
        return 0.75;
    if (size == "Half")
        return 0.5;
    if (size == "Quarter")
        return 0.25;
    return 0;
}

AdvertCounts countAdverts(store::Table& table)
{
    AdvertCounts counts;
    for (table.first(); !table.eof(); table.next()) {
        counts.pages += sizePages(table.asString("Size"));
        if (table.asString("AccStatus") == "Outstanding")
            ++counts.accountsOutstanding;
        if (table.asString("Content") == "Outstanding")
            ++counts.contentOutstanding;
    }
    table.first();
    return counts;
}

std::string pagesText(double pages)
{
    char text[32];
    // The shortest form of a double needs at most 24 characters, so 32 suffice. to_chars writes no
    // terminating zero, hence the string is built from the range.
    const auto end = std::to_chars(text, text + sizeof text, pages).ptr;
    return std::string(text, end);
}

ListOutcome writeAdvert(store::Table& table, AdvertKind kind, ListMode mode, const AdvertEntry& entry)
{
    if (mode == ListMode::New) {
        // Prepared once because a duplicate and a successful append both clear the entry; the
        // duplicate only swaps the result and adds its message.
        ListOutcome cleared{WriteResult::Written, {}, true, "AdvertName"};
        if (table.findKey({entry.name})) {
            cleared.result = WriteResult::Duplicate;
            cleared.message = "Advert Name already on List!";
            return cleared;
        }
        table.append();
        table.setString("AdvertName", entry.name);
        table.setString("ContactPerson", entry.contact);
        setChoices(table, entry);
        table.post();
        return cleared;
    }

    // A club advert is found by its name; a general one is the row last clicked,
    // so its name can be changed.
    if (kind == AdvertKind::Club ? !table.findKey({entry.name}) : !table.hasRow())
        return {};
    table.edit();
    if (kind == AdvertKind::General)
        table.setString("AdvertName", entry.name);
    table.setString("ContactPerson", entry.contact);
    setChoices(table, entry);
    table.post();
    // The entry stays on screen after a change, and the null field leaves the focus alone.
    return {WriteResult::Written, {}, false, nullptr};
}

AdvertEntry deleteAdvert(store::Table& table, const std::string& name)
{
    if (table.findKey({name}))
        table.deleteRow();
    return advertRow(table);
}

AdvertEntry advertRow(const store::Table& table)
{
    if (!table.hasRow())
        return {};
    return {table.asString("AdvertName"), table.asString("ContactPerson"), choice(table, "AccStatus"),
            choice(table, "Content"), choice(table, "Size")};
}

}
