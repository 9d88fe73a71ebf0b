// What one table of the catalogue is: its layout, when it is (re-)created, at
// which levels, its default rows and its FilesData registration. The list itself
// is fixed data, built once; nothing here touches a table.
#pragma once
#include "race/level.h"
#include "store/append_rows.h"
#include "store/table_def.h"
#include "store/value.h"

#include <string>
#include <utility>
#include <vector>

namespace catalogue {

struct CatalogueContext;

enum class CreateRule {
    WhenMissing,   // an existing table is left exactly as it is
    Scratch,       // re-created empty at every opening
};

// Organisation levels as bits, for an entry's level condition.
namespace levels {
inline constexpr unsigned bit(race::Level level) { return 1u << static_cast<unsigned>(level); }
inline constexpr unsigned Club = bit(race::Level::Club), Divv = bit(race::Level::Division),
                          Fedd = bit(race::Level::Federation), Comb = bit(race::Level::Combine);
inline constexpr unsigned All = Club | Divv | Fedd | Comb;
}

// One FilesData row's worth: a field name and the type name written for it.
struct RegisteredField {
    std::string name;
    std::string type;
    bool operator==(const RegisteredField&) const = default;
};

// A default row: field name and value pairs, posted in this order.
using DefaultRow = store::FieldValues;
using DefaultRowsFn = std::vector<DefaultRow> (*)(const CatalogueContext&);

// Rows kept under an older table name that an entry copies in.
enum class TakeOver { None, MembersList, RaceMap };

struct CatalogueEntry {
    store::TableDef def;
    CreateRule rule = CreateRule::WhenMissing;
    unsigned levels = levels::All;
    // Empty: not registered. The count written in every row is its size.
    std::vector<RegisteredField> registration;
    // Registered even where the level condition passes the table over.
    bool registeredAtEveryLevel = false;
    DefaultRowsFn defaults = nullptr;
    // Rewrites index fields that follow the organisation level; nullptr when none do.
    void (*indexesForLevel)(store::TableDef& def, race::Level level) = nullptr;
    TakeOver takeOver = TakeOver::None;
    // Kept, but emptied and filled again by the window that shows it (the birds
    // offered for a member): where the organisation can only be shown, it is
    // made empty in the run's own folder, as a scratch table is.
    bool refilledToShow = false;

    const std::string& name() const { return def.name; }
    bool isRegistered() const { return !registration.empty(); }
    bool appliesAt(race::Level level) const { return (levels & levels::bit(level)) != 0; }
    // Made in the run's own folder where the organisation can only be shown.
    bool setAsideWhenShown() const { return rule == CreateRule::Scratch || refilledToShow; }
    // The layout this entry creates at the level.
    store::TableDef layoutAt(race::Level level) const;
};

// Every entry in catalogue order (164). Built on first use; the same object afterwards.
const std::vector<CatalogueEntry>& tableCatalogue();
// The entry of that table name (matched without regard to case); nullptr when none.
const CatalogueEntry* findCatalogueEntry(const std::string& tableName);

}
