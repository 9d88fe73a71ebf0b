// The tables the race entry of "Calculate Races" works on besides the registers'
// (registers/register_tables.h) and the race files, spelled once. Each is opened by
// name through the organisation's alias or folder.
#pragma once
#include "race/clock_detail.h"
#include "race/race_nominations.h"
#include "registers/basket_tables.h"

namespace racecalc {

inline constexpr const char* clockDetailsTable = race::clockDetailTable;   // key RaceName;StartDateTime;...;NightTimeN
inline constexpr const char* memberBirdsTable = "RaceTemp2";          // key Pos;Letters;Year;RingNo
inline constexpr const char* memberBirdsRingIndex = "SpilDex";        // Letters;Year;RingNo
inline constexpr const char* offeredBirdsTable = "BirdList";          // key MemNo;RingNo;Letters;Year
inline constexpr const char* nominationCopyTable = race::kNominationTempTable;  // key RaceName;NomName
inline constexpr const char* optionsTable = "Options";                // append order
using registers::nominationLevelsTable;
using registers::nominationTypesTable;
inline constexpr const char* stakesCopyTable = "ProgTemp";         // a level's progressive stakes, shown for picking
inline constexpr const char* poolsCopyTable = "NormalTemp";         // a level's normal pools, shown for picking
inline constexpr const char* clubLimitsTable = "SchemeClubLimitList";   // key RaceName;Clubname
inline constexpr const char* clubField = "Clubname";                   // its club: `Clubs`.`OrgName`

// `RaceTemp2`.`Pos` of the bird being entered until it has its place.
inline constexpr long long enteringPos = 99999;

}
