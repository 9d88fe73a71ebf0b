// The race result of a level, as its report window prints it: the member bird
// limits, the board with its to-win times and member ranks, the lofts that did
// not make the board, at a club the lofts that failed to ring out, the sections
// printed "By", or a scheme's result instead. The sheet `RaceTemp` is written in
// one unit. However the build ends, `SpesPosition` of the race is numbered again
// in velocity order, so no limit mark outlives it.
#pragma once
#include "by_sections.h"
#include "member_limit_marks.h"
#include "race/level.h"
#include "race/print_mode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace results {

struct ReportRequest {
    std::string database;
    std::string raceName;
    race::Level level = race::Level::Club;
    std::string placesText;        // `PlacesToPrint`; "" reads as 0
    std::string printSchemeName;   // `PrintSchemeName`, read when `SchemeTemp` has a row
    race::PrintMode normalPools = race::PrintMode::None;
    race::PrintMode nominations = race::PrintMode::None;
    int thisYear = 2000;           // for a two-character ring year
    LimitQuestions* questions = nullptr;
    const ByPrintSections* bySections = nullptr;   // none: nothing printed "By"
};

// The texts of the report's title and footer.
struct ReportCaptions {
    std::string raceName;
    std::string organisation, secretary, telephone;   // `FixList`
    std::string members, birds, releaseWeather, arrivalWeather;   // `RaceMap1`
    // The reference bird's, else the first row in velocity order that takes a
    // place; empty when there is none.
    std::string raceDate, releaseTime;
    // Of the first row in velocity order that is not failed-to-ring-out.
    std::string nightHours, clockStart, clockEnd;
};

struct ReportOutcome {
    // Set when the places are no whole number; nothing was written to the sheet.
    std::optional<std::string> problem;
    std::int64_t places = 0;
    ReportCaptions captions;
};

// `FixList`'s organisation, secretary and telephone; the totals and weather of
// `c.raceName` in `RaceMap1`. What is missing stays as it was.
void readFixedCaptions(const std::string& database, ReportCaptions& c);
void readRaceCaptions(const std::string& database, ReportCaptions& c);

// The release date and time of the first row, in the open order of `raceFile`,
// that is not failed to ring out: such a row has no release time of its own.
// The table is left on that row; when there is none, the captions stay as they
// were and the table is at its end.
void readReleaseCaptions(store::Table& raceFile, ReportCaptions& c);

// Engine errors propagate; the sheet then keeps what it held before.
ReportOutcome buildRaceResult(const ReportRequest& request);

}
