// The benchmark table: a race result table of 66 fields and 5 indexes, and the
// rows both the store and the raw SQLite baseline write, made the same way.
#pragma once
#include "store/table_def.h"
#include "store/value.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace bench {

inline constexpr std::int64_t kRows = 100000;
inline const std::string kRaceName = "Bench Race";

store::TableDef raceDef(const std::string& raceName);

// The four primary-key fields of a row: MemNo, Letters, Year, RingNo.
using RaceKey = std::array<std::string, 4>;
RaceKey raceKey(std::int64_t row);

// Fills `values` with the row's 66 values in field order; reuses its storage.
class RaceRows {
public:
    explicit RaceRows(const store::TableDef& def);
    void fill(std::int64_t row, std::vector<store::Value>& values) const;
    // Appends the row to the open table through the store and posts it; `values`
    // is fill()'s storage, kept by the caller across rows.
    void append(store::Table& table, std::int64_t row, std::vector<store::Value>& values) const;

private:
    std::vector<store::FieldDef> m_fields;
    std::vector<std::array<std::string, 26>> m_texts;   // per String field, a few variants
};

// The race table kRaceName as raceDef() lays it out, and its rows: each made once
// for the run.
const store::TableDef& benchRaceDef();
const RaceRows& benchRaceRows();

// Fields a walk or a search reads of each row, by name and by column number.
inline constexpr const char* kReadFields[] = {"MemNo", "Velocity", "ClubName", "Position"};
enum ReadColumn { MemNoColumn = 0, VelocityColumn = 4, ClubNameColumn = 5, PositionColumn = 15 };

}
