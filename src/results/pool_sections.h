// The pool payout sections of a race at the organisation's own level, appended to
// the result sheet: "PROGRESSIVE POOLS PAYOUT" (separate pages only) and one
// "NORMAL POOLS " section per pool. Money is held in ten-thousandths throughout;
// only the shown payouts are rounded, to two decimals.
#pragma once
#include "race/level.h"
#include "sheet_bird.h"
#include "store/append_rows.h"
#include "store/money.h"

#include <cstdint>
#include <string>
#include <vector>

namespace results {

class ResultSheet;

// The four reports that print pool payouts, each with its own row layout.
enum class PoolReport { Result, ClubResult, SeparatePage, ClubSeparatePage };
enum class PoolKind { Normal, Progressive };

// How a pool payout row copies the bird. A width of 0 keeps the whole text; a
// negative one leaves the field out.
struct PoolRowLayout {
    int nameChars;          // member name after the payout text
    int letterChars;
    bool bareZero;          // a distance or velocity of 0 written "0"
    bool trimColour;
    bool releaseDateTime;
    int orgChars;
    int fedChars;
};
const PoolRowLayout& poolRowLayout(PoolReport report, PoolKind kind);

// A bird of the race as the sections read it, in "Vel" order.
struct PoolBird {
    SheetBird bird;
    std::int64_t position = 0;          // the bird's race position
    std::vector<std::string> entries;   // entry names of the level's string ("NPA", "PP20")
};
// Every bird of the race, fastest first, with its entries of the level.
std::vector<PoolBird> readPoolBirds(const std::string& database, const std::string& raceName, race::Level level);

// A payout row: the payout in `ClubEfficient` and, to two decimals, in front of
// the member's name; `position` is the place in a normal pool, the race
// position in the progressive one.
store::FieldValues poolPayoutRow(const PoolBird& bird, std::int64_t position, store::Money payout,
                                 const PoolRowLayout& layout);

// One stake level of a race's progressive pools, in ascending stake order.
struct ProgressiveStake {
    store::Money poolAmount = 0;
    store::Money payout = 0;
    store::Money balance = 0;       // `PayoutBal`
    bool touched = false;           // balance changed and to be posted
};

// What a bird entered at `stake` collects: the `Payout` of every level not above
// it while that level's balance lasts, the rest of a balance smaller than that.
// Nothing is paid or touched once `remaining` is exactly 0; the sum paid comes
// off `remaining`.
store::Money payProgressiveEntry(std::vector<ProgressiveStake>& stakes, store::Money stake, store::Money& remaining);

// Normal pool payout of `place` (1-based): `Total` x the place's percentage / 100
// in cents, rounded half away from zero; 0 from the 11th place or at 0 percent.
std::int64_t normalPoolCents(store::Money total, const std::vector<std::int64_t>& percentages, std::int64_t place);

// The progressive section for the race: reads the level's progressive pool
// table, pays the "PP" entries in velocity order and posts every balance it
// changes. No rows when the race has no stake levels. An entry whose amount is
// no number, or equals no stake level of the race, is passed over.
std::vector<store::FieldValues> progressivePoolSection(const std::string& database, const std::string& raceName,
                                                       race::Level level, const std::vector<PoolBird>& birds,
                                                       PoolReport report);

// The normal sections: per pool of the race in name order, its heading (in
// capitals on the race result reports) and every entrant, names compared with
// case. Reads only.
std::vector<store::FieldValues> normalPoolSections(const std::string& database, const std::string& raceName,
                                                   race::Level level, const std::vector<PoolBird>& birds,
                                                   PoolReport report);

}
