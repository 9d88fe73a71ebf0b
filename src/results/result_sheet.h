// The result sheet `RaceTemp`: the printable rows of the last race result report,
// in append order, no key. A report opens a writer, which empties the sheet in
// place, appends its rows and commits once: the sheet holds a whole report or,
// after an error, what it held before.
#pragma once
#include "race/level.h"
#include "store/append_rows.h"
#include "store/table.h"

#include <cstdint>
#include <memory>
#include <string>

namespace results {

inline constexpr const char* resultSheetTable = "RaceTemp";

// Section headings, held in `MemberName` alone.
inline constexpr const char* didNotMakeBoardHeading = "LOFTS THAT DID NOT MAKE THE BOARD";
inline constexpr const char* failedToRingOutHeading = "LOFTS THAT FAILED TO RING OUT";
inline constexpr const char* progressivePoolsHeading = "PROGRESSIVE POOLS PAYOUT";
std::string normalPoolHeading(const std::string& poolName);        // "NORMAL POOLS " + name
std::string nominationHeading(const std::string& nominationName);  // "NOMINATION RESULT: " + name

// A bird as the board and the lofts rows print it.
struct SheetBird {
    std::string memNo, memberName, group;
    std::string letters, year, ringNo;
    double distance = 0;
    double velocity = 0;
    std::string colour, sex;
    std::int64_t birdsShipped = 0;
    std::int64_t clockVar = 0;
    double birdClockTime = 0;     // day fraction
    double releaseDateTime = 0;   // day count
    std::string club;             // the member's club (`OrgName`)
    std::string federation;       // `FedName`
    std::string clubName, division, combine;   // `ClubName`, `DivName`, `CombName`
};

// A board row: `position` on the board, the to-win text, the nomination
// abbreviation, the colour shortened, a distance of 0 as "0"; at the levels
// above a club the club and federation (first 10 characters each).
store::FieldValues boardRow(const SheetBird& bird, std::int64_t position, const std::string& toWin,
                            const std::string& nomination, race::Level level);
// A lofts row: as a board row with the bird's race position, no to-win text, no
// nomination, the colour trimmed but whole, the distance always with three
// decimals; at a club the member's club (first 12 characters).
store::FieldValues loftsRow(const SheetBird& bird, std::int64_t racePosition, race::Level level);
// A row of the first-bird scheme board: the bird's fields as they are, the
// velocity text (a velocity of 0 as "0"), the distance in its shortest form and
// the clock variation as a plain whole number.
store::FieldValues firstBirdRow(const SheetBird& bird, std::int64_t position);
// The member's name cut to 19 characters and the ring letters to 8, as every row
// but a heading prints them.
void shortenNames(store::FieldValues& row);
// A failed-to-ring-out member's row.
store::FieldValues failedRow(const std::string& memNo, const std::string& memberName);

// The release, the club and the federation as a row variant writes them: a width
// of 0 keeps the whole name, a negative one leaves the field out.
void addReleaseAndClubs(store::FieldValues& row, const SheetBird& bird, bool releaseDateTime, int orgChars,
                        int fedChars);

class ResultSheet {
public:
    // Empties the sheet and starts the report's unit. Engine errors propagate.
    explicit ResultSheet(const std::string& database);
    ~ResultSheet();   // rolls back an uncommitted report
    ResultSheet(const ResultSheet&) = delete;
    ResultSheet& operator=(const ResultSheet&) = delete;

    void append(const store::FieldValues& row);
    void heading(const std::string& text);
    // The rows written so far, for edits before the preview (member ranks).
    store::Table& table() { return m_sheet; }
    void commit();

private:
    store::Table m_sheet;
    std::unique_ptr<store::Transaction> m_unit;
};

}
