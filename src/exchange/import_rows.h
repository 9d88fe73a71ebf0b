// What the register imports of both editions share: the place they write to, the
// outcome they return, and the whole-file check that comes before the first
// write, so that a bad file or row is named and nothing of it is imported.
#pragma once
#include "race/level.h"
#include "store/value.h"

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace exchange {

// The open organisation as an import sees it.
struct ImportPlace {
    std::string database;   // alias or folder of its tables
    race::Level level = race::Level::Club;
    std::string ownClub;    // `FixList`.`OrgName`, compared exactly
};

struct RegisterImportOutcome {
    bool imported = false;
    std::string message;      // the closing message, or why nothing was imported
    bool clubPanel = false;   // at Club level a member was missing from the register
};

// One value the import will write: the target field and the value.
struct FieldWrite {
    std::string field;
    store::Value value;
};

// The writes of one source row; a refusal text instead when a value cannot be read.
using RowReader = std::function<std::vector<FieldWrite>(const store::Table& source)>;

// The first field of `fields` the source lacks, as the refusal; nothing when all are there.
std::optional<std::string> missingFieldProblem(const store::Table& source, const std::string& file,
                                               const std::vector<std::string>& fields);

// The writes of every source row, in file order.
using RowWrites = std::vector<std::vector<FieldWrite>>;

// Walks the source from its first row and checks that every value `read` gives
// fits its field of `target`'s layout; the refusal names file, row and field.
// `read` may throw RowProblem for a value it cannot take. With `rows`, the writes
// read are kept there, so that a job reads its source once.
std::optional<std::string> rowsProblem(store::Table& source, const std::string& file, const store::Table& target,
                                       const RowReader& read, RowWrites* rows = nullptr);

// Thrown by a row reader for a value it cannot take.
struct RowProblem {
    std::string field, why;
};

std::string refusalText(const std::string& file, int row, const std::string& field, const std::string& why);

// The rule of `kind` in a table of rules that each name their kind; nullptr when none.
template <class Rules, class Kind>
auto ruleOf(const Rules& rules, Kind kind) -> decltype(&*std::begin(rules))
{
    for (const auto& rule : rules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

// Appends a `Clubs` row of the name unless one has it; `clubs` is open in key order.
void addClubOnce(store::Table& clubs, const std::string& name);

}
