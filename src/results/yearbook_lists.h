// The year book's single-table lists (addresses, lofts, club bands, CU bands)
// kept by one set of rules: Add, Change, a grid click, Write to File and Delete
// differ only in the table, the key, the texts, which entries are cleared and
// where the focus goes. Entries are handed in and out as texts keyed by field.
#pragma once
#include "store/table.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace results {

enum class YearBookList { Addresses, Lofts, ClubBands, CuBands };

// What the list's mode label holds.
enum class ListMode { New, Change };
const char* modeText(ListMode mode);   // "New" or "Change"
// The mode a label's text names; nothing for any other text (Write to File then does nothing).
std::optional<ListMode> findMode(const std::string& text);

struct EntryField {
    const char* field;     // the table's field
    const char* edit;      // the window's edit that feeds it
    const char* caption;   // the caption beside the edit, for messages
    bool whole = false;    // an integer field: the edit must hold a whole number
};

struct ListRules {
    const char* table;
    std::vector<EntryField> entries;   // in the order the edits stand
    std::vector<const char*> key;      // the primary key's fields, in its order
    const char* addingText;
    const char* changingText;
    const char* duplicateMessage;
    const char* keptField;      // the one entry Add and a new write leave filled; nullptr: none
    const char* focusField;     // where Add and a new write put the focus
    const char* changeFocus;    // where Change puts it; nullptr: it stays
    bool keepAfterDuplicate;    // the entries stay filled after the duplicate message
};

const ListRules& listRules(YearBookList list);

// Field name -> text, as the edits show it.
using Entries = std::map<std::string, std::string>;

enum class WriteResult { Written, Duplicate, Refused, Nothing };

struct ListOutcome {
    WriteResult result = WriteResult::Nothing;
    std::string message;        // told to the user when not empty
    bool clearEntries = false;  // every entry but the kept one is cleared
    const char* focusField = nullptr;   // nullptr: the focus stays
};

// Write to File. In mode New the key is looked up first: a row with it gives the
// duplicate message and nothing is written; else a row is appended from the
// entries. In mode Change the table's current row takes the entries (nothing
// without a current row). A whole-number entry that is no whole number is
// Refused with a message naming it, before anything is written. A change that
// gives the row another row's key raises the store's KeyViolation.
ListOutcome writeEntries(store::Table& table, const ListRules& rules, ListMode mode, const Entries& entries);

struct DeleteOutcome {
    std::string message;   // a key entry that is no whole number: nothing deleted
    Entries loaded;        // the row now current, or every entry empty
};

// Deletes the row whose key the entries hold (none found: nothing deleted) and
// gives the row that is then current, to be loaded into the edits.
DeleteOutcome deleteEntries(store::Table& table, const ListRules& rules, const Entries& entries);

// The current row's entries; every entry empty when the table has no row.
Entries rowEntries(const store::Table& table, const ListRules& rules);

// A whole number typed into an edit, blanks around it allowed; nothing otherwise.
std::optional<std::int64_t> wholeNumber(const std::string& text);

}
