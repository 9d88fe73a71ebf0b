/*
 * Holds the four lists' rule sets and runs writing and deleting from them, so no list has code of
 * its own. Both first check the whole-number entries they will use and stop with a message before
 * the table is touched; only then are texts turned into store values. A new row is looked up by
 * its key first, while a change goes straight to the current row, which must therefore be the
 * wanted one beforehand.
 */
#include "yearbook_lists.h"

#include <charconv>

namespace results {

namespace {

// The key's order differs from the edits' order: the surname leads it. This is the one list whose
// entries stay filled after a duplicate.
const ListRules addresses{
    "AddressRegister",
    {{"FirstName", "FirstEdit", "Initials/First Name"},
     {"Surname", "SurEdit", "Surname"},
     {"Address", "AdEdit", "Address"},
     {"Telephone", "TelEdit", "Telehone No"}},
    {"Surname", "FirstName", "Address"},
    "Add New Record",
    "Change Record",
    "Flyer already on Record!",
    nullptr,
    "FirstName",
    nullptr,
    true,
};

const ListRules lofts{
    "LoftRegister",
    {{"Loftname", "LoftEdit", "Loft Name"}, {"FlyerAddress", "FlyEdit", "Flyer Name and Addess"}},
    {"Loftname", "FlyerAddress"},
    "Add New Record",
    "Change Record",
    "Loft already on Record!",
    nullptr,
    "Loftname",
    "Loftname",
    false,
};

const ListRules clubBands{
    "ClubBandList",
    {{"BandStart", "StartEdit", "Start off Code"},
     {"ClubBand", "CBandEdit", "Club Name Band"},
     {"Clubname", "CNamEdit", "Club Name"},
     {"Secretary", "SekEdit", "Race Secretary"},
     {"Telephone", "CTelEdit", "Secretary Telephone"}},
    {"ClubBand"},
    "Add New Record",
    "Changing Records",
    "Club Band Name already on List!",
    "BandStart",
    "ClubBand",
    "ClubBand",
    false,
};

// The band numbers are whole numbers, while Year is text. BandStart alone is the key, so two rows
// with the same start clash even when their years differ.
const ListRules cuBands{
    "CUBandList",
    {{"Year", "YEdit", "Year"},
     {"BandStart", "CStartEdit", "Band Start No", true},
     {"BandEnd", "CEndEdit", "Band End No", true},
     {"Flyer", "CBFlyEdit", "Flyer Name/Address"}},
    {"BandStart"},
    "Add New Record",
    "Changing Records",
    "Band Numbers already on List!",
    "Year",
    "BandStart",
    "BandStart",
    false,
};

std::string entry(const Entries& entries, const std::string& field)
{
    const auto found = entries.find(field);
    return found == entries.end() ? std::string() : found->second;
}

const EntryField& entryOf(const ListRules& rules, const std::string& field)
{
    for (const EntryField& e : rules.entries)
        if (field == e.field)
            return e;
    // Reached only by a name that is no entry; the key fields of the four rule sets are all
    // entries.
    return rules.entries.front();
}

// The first whole-number entry that holds no whole number, among these fields.
const EntryField* notWhole(const ListRules& rules, const Entries& entries, const std::vector<const char*>& fields)
{
    for (const char* field : fields) {
        const EntryField& e = entryOf(rules, field);
        if (e.whole && !wholeNumber(entry(entries, e.field)))
            return &e;
    }
    return nullptr;
}

std::string notWholeMessage(const EntryField& e) { return std::string(e.caption) + " must be a whole number"; }

std::vector<const char*> allFields(const ListRules& rules)
{
    std::vector<const char*> fields;
    for (const EntryField& e : rules.entries)
        fields.push_back(e.field);
    return fields;
}

store::Value valueOf(const EntryField& e, const Entries& entries)
{
    const std::string text = entry(entries, e.field);
    // Dereferenced unchecked: notWhole() must have passed this field first.
    if (e.whole)
        return *wholeNumber(text);
    return text;
}

std::vector<store::Value> keyOf(const ListRules& rules, const Entries& entries)
{
    std::vector<store::Value> key;
    for (const char* field : rules.key)
        key.push_back(valueOf(entryOf(rules, field), entries));
    return key;
}

void setEntries(store::Table& table, const ListRules& rules, const Entries& entries)
{
    for (const EntryField& e : rules.entries)
        table.setValue(e.field, valueOf(e, entries));
}

}

const char* modeText(ListMode mode) { return mode == ListMode::New ? "New" : "Change"; }

std::optional<ListMode> findMode(const std::string& text)
{
    for (const ListMode mode : {ListMode::New, ListMode::Change})
        if (text == modeText(mode))
            return mode;
    return std::nullopt;
}

const ListRules& listRules(YearBookList list)
{
    switch (list) {
    case YearBookList::Addresses: return addresses;
    case YearBookList::Lofts: return lofts;
    case YearBookList::ClubBands: return clubBands;
    case YearBookList::CuBands: break;
    }
    return cuBands;
}

std::optional<std::int64_t> wholeNumber(const std::string& text)
{
    // Only spaces count as blanks. For " +42 " begin is 1 and end is 4; the plus is skipped, as
    // from_chars takes none, and "42" is read to its end. "12a" and "1 2" stop short of the end
    // and a number beyond 64 bits sets an error, so each gives nothing.
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const auto end = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + begin + (text[begin] == '+' ? 1 : 0);
    const char* last = text.data() + end;
    std::int64_t n = 0;
    const auto [stop, error] = std::from_chars(first, last, n);
    if (error != std::errc() || stop != last || first == last)
        return std::nullopt;
    return n;
}

ListOutcome writeEntries(store::Table& table, const ListRules& rules, ListMode mode, const Entries& entries)
{
    // Every entry is checked, since every entry is written. In the CU bands a BandStart of 100
    // with a BandEnd of 1x9 gives "Band End No must be a whole number" and the focus on BandEnd.
    if (const EntryField* bad = notWhole(rules, entries, allFields(rules)))
        return {WriteResult::Refused, notWholeMessage(*bad), false, bad->field};

    // The key is not looked up here: a match would become the current row and take the edit.
    if (mode == ListMode::Change) {
        if (!table.hasRow())
            return {};
        table.edit();
        setEntries(table, rules, entries);
        table.post();
        return {WriteResult::Written, {}, false, nullptr};
    }

    if (table.findKey(keyOf(rules, entries)))
        return {WriteResult::Duplicate, rules.duplicateMessage, !rules.keepAfterDuplicate, rules.focusField};
    table.append();
    setEntries(table, rules, entries);
    table.post();
    return {WriteResult::Written, {}, true, rules.focusField};
}

DeleteOutcome deleteEntries(store::Table& table, const ListRules& rules, const Entries& entries)
{
    // Only the key is checked, as the other entries are not used: a BandEnd of 1x9 does not hinder
    // a deletion.
    if (const EntryField* bad = notWhole(rules, entries, rules.key))
        return {notWholeMessage(*bad), entries};
    if (table.findKey(keyOf(rules, entries)))
        table.deleteRow();
    // Reached with or without a match, so the caller has entries to load either way.
    return {{}, rowEntries(table, rules)};
}

Entries rowEntries(const store::Table& table, const ListRules& rules)
{
    Entries loaded;
    // An empty table still gives each field, with an empty text, so loading the result blanks all
    // the edits.
    for (const EntryField& e : rules.entries)
        loaded[e.field] = table.hasRow() ? table.asString(e.field) : std::string();
    return loaded;
}

}
