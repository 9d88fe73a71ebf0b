// The printable points sheet `PointTemp3` of a points, inter-club or Saplo scheme:
// one row per member (per club for the inter-club awards) with the season score,
// a position and one column per counted race. The table is made again at every
// build because its columns follow the scheme and the races flown.
#pragma once
#include "scheme_register.h"
#include "store/table_def.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* pointsSheetTable = "PointTemp3";
inline constexpr int sheetNameWidth = 19;
inline constexpr int sheetClubWidth = 12;

inline constexpr const char* normalRaces = "Normal Program Races";

struct FlownRace {
    std::string name, type;
};

// `RaceMap1`'s flown races ("Y") in date order ("DatDex").
std::vector<FlownRace> flownRaces(const std::string& database);
// The scheme's own races (`SchemeRaces`); none when it lists none.
std::set<std::string> listedRaces(const std::string& database, const std::string& schemeName);

// The sheet's layout: `MemNo` keyed, `Points` and `Total`, `Points0` ..
// `Points<columns - 1>` and the empty `Leeg`, whole numbers or real values; only
// the real layout has the lowest-first order "Pon5".
store::TableDef pointsSheetLayout(int columns, bool real);

// Full: the grid's build ("FirstA" renumbering, Saplo averages, real values
// without a race list). Plain: the count buttons' rebuild, whole numbers only and
// every flown race counted when the scheme lists none.
enum class SheetForm { Full, Plain };

struct PointsSheet {
    std::vector<std::string> races;   // the counted races, column k names races[k]
    int columns = 0;                  // race columns made, the extra one included
    bool realValues = false;
    bool saplo = false;               // ordered lowest first on "Pon5"
    std::string lastColumn = "1";     // the last column that received a value
};

// N of a "FirstA" scheme: its places when 1 or more, else its listed members for
// "SelectS", else every registered member.
std::int64_t firstAPlaces(const std::string& database, const SchemeRow& scheme);

// Each race's rows of the scheme get N, N - 1, .. by rating, best first, and 0
// once N is used up. Stored in `MainPointsRecord1`.
void renumberFirstA(const std::string& database, const SchemeRow& scheme);

// Builds the sheet. Engine errors propagate with the scheme's name in front.
PointsSheet buildPointsSheet(const std::string& database, const SchemeRow& scheme, SheetForm form);

}
