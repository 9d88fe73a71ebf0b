// The year book's advertisements: general ones in AdvertGeneral, club ones in
// AdvertClubs, one entry for both. Their counters (pages taken, accounts and
// content outstanding) and the writes of the entry, kept as the other lists
// are (yearbook_lists.h) but with the kind deciding the table.
#pragma once
#include "yearbook_lists.h"

#include <cstdint>
#include <optional>
#include <string>

namespace results {

enum class AdvertKind { General, Club };
const char* advertTable(AdvertKind kind);

struct AdvertCounts {
    double pages = 0;                    // the size weights summed
    std::int64_t accountsOutstanding = 0;
    std::int64_t contentOutstanding = 0;
};

// Pages an advert of this size takes: "Full" 1, "3 Quarter" 0.75, "Half" 0.5,
// "Quarter" 0.25, anything else 0.
double sizePages(const std::string& size);
// Walks every row of the open table; it ends back on its first row.
AdvertCounts countAdverts(store::Table& table);
// Pages in their shortest form: "2.75", "3", "0".
std::string pagesText(double pages);

// The entry. An unset choice is a group without a selected button.
struct AdvertEntry {
    std::string name, contact;
    std::optional<std::string> accStatus, content, size;
};

// Write to File on the kind's table. New: a name already there gives "Advert
// Name already on List!" and writes nothing; else a row is appended. Change, a
// general advert: the current row takes the entry, its name included. Change, a
// club advert: the row of the entry's name takes the rest (none: nothing). An
// unset choice leaves its field as it was (empty in a new row). After New (also
// after the message) the entry is cleared and the focus goes to "AdvertName".
ListOutcome writeAdvert(store::Table& table, AdvertKind kind, ListMode mode, const AdvertEntry& entry);

// Deletes the row of that name when there is one; the row then current is
// given back to be loaded (an empty entry when the table is empty).
AdvertEntry deleteAdvert(store::Table& table, const std::string& name);

// The current row, each choice set from its field (empty: unset).
AdvertEntry advertRow(const store::Table& table);

}
