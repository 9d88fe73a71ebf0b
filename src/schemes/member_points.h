// A member's points row of one race and scheme in `MainPointsRecord1`: found by
// `MemNo`, `RaceName` and the scheme's stored name with an empty `SchemeSubName`,
// appended with its identity and no points when missing. Empty `Points` means
// none, which is not 0: "Second" adds nothing to it.
#pragma once
#include "race_birds.h"
#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

// A real value stored into a whole-number field: the nearest whole number, halves
// away from zero. Nothing when it does not fit the field's 32 bits.
std::optional<std::int64_t> storedWhole(double value);

class MemberPointsRows {
public:
    MemberPointsRows(const std::string& database, const std::string& schemeName, std::string raceName);

    store::Table& table() { return m_rows; }

    // The scheme's rows of the race go (a race is rebuilt whole).
    void deleteRaceRows();

    // True, on the member's row, when there is one.
    bool find(const std::string& memNo);
    // The bird's member's row: found, or appended with `MemNo`, `MemberName`,
    // `RaceName`, `SchemeName` and (unless told not to) `OrgName`.
    void ensure(const RaceBird& bird, bool withOrgName = true);

    // On the row found or appended:
    std::optional<std::int64_t> points() const;
    void setPoints(std::int64_t points);
    void addPoints(std::int64_t points);   // empty counts as 0
    void setUniRates(double velocity);
    void setAverage(std::int64_t distance, std::int64_t flyingSeconds, double velocity);

private:
    store::Table m_rows;
    std::string m_schemeName, m_raceName;
};

}
