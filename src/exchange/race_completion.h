// What ends every race import and what the import window's race corrections do:
// a club keeping only its own birds, the race programme's totals worked out from
// the race's rows, the release date taken from the rows, the removal of a file's
// birds, and the correction of a release date that was never given.
#pragma once
#include "race/level.h"
#include "registers/bird_warning.h"
#include "store/text_format.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace exchange {

// At Club level: deletes every row of the open race file whose `ClubName` is not
// `ownClub`. The number of rows deleted.
std::int64_t dropOtherClubs(store::Table& raceFile, const std::string& ownClub);

// Above Club level: the programme row of the race gets `Members` and `Pigeons`
// summed over the race's clubs (federations at a combine), each club counted
// once by its last row in club order whose birds are above 0. At Club level and
// when the programme has no such race nothing is written.
void writeProgrammeTotals(store::Table& raceFile, store::Table& programme, const std::string& raceName,
                          race::Level level);

// True when a date-time's year is 1899: no release date was given.
bool isUndated(double days);

// When the programme's `RaceDate` is undated, it takes the `ReleaseDate` of the
// race's slowest row.
void dateFromRows(store::Table& raceFile, store::Table& programme, const std::string& raceName);

// The race corrections as a put-back names them.
std::string releaseDateJob(const std::string& raceName);
std::string removalJob(const std::string& raceName);

inline constexpr const char* badReleaseDateText = "Release Date must be a date: mm/dd/yyyy";
inline constexpr const char* badReleaseTimeText = "Release Time must be a time: hh:mm:ss";

// "O K" of the release-date panel: every undated row gets the date and time, and
// the programme's undated `RaceDate` the date, all in one job unit
// (releaseDateJob); velocities stay. A date or time that cannot be read is
// refused before anything is written; a two-figure year is read about `thisYear`
// (store::parseTypedDate).
std::optional<std::string> correctReleaseDate(const std::string& database, const std::string& raceName,
                                              const std::string& dateText, const std::string& timeText,
                                              int thisYear = store::clockYear());

// "Remove from Race": deletes the race rows keyed like the open source's rows
// (read from its first row, never written), works the programme totals out again
// and renumbers the positions, all in one job unit (removalJob). The number of
// rows deleted.
std::int64_t removeFromRace(const std::string& database, race::Level level, const std::string& raceName,
                            store::Table& source, registers::RaceRowLayout layout);

}
