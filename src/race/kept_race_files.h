// The race files a clearing kept from an earlier season, named in the
// organisation's `KeptRaceFiles`. Such a file is last season's result: no race
// of this season takes it over while it lies in the folder. A file put away frees
// its name, and the race that then takes the name drops it from the record, so
// the race's own file made later is never taken for last season's.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace race {

inline constexpr const char* keptRaceFilesTable = "KeptRaceFiles";

// The race name a file of the organisation's folder carries when it may be a
// race file ("3 Wesselsbron.db" gives "3 Wesselsbron"); nothing for a catalogue
// table's file, a name the race-file name rule refuses, or another extension.
std::optional<std::string> raceNameOfFile(const std::string& fileName);

// Whether the record names the race (in any capitals) and its race file lies in
// the folder or alias `database`. Only reads; false where there is no record.
bool keptFromEarlierSeason(const std::string& database, const std::string& raceName);

// Makes the record in the folder or alias `database` where there is none, as a
// clearing by a version before it left the folder: every race file there that
// no race on the programme (`RaceMap1`, or before it its older table) names, in
// any capitals, is taken for one that clearing kept. The rows come with the
// record's first commit, so a kill never leaves it there empty; made before the
// catalogue, which would make it empty. Nothing is written where the record, or
// anything under its name, is there, or where it may not be made (its folder
// read-only or not this user's to write). Engine errors propagate.
void makeKeptRaceFileRecord(const std::string& database);

// Adds the names to the record in `folder`, made with the catalogue's layout when
// missing. Nothing is written when there is no name, or when the record may not
// be changed there (platform/change_refusal.h: its file or folder marked
// read-only, or not this user's to write): the clearing's outcome names what
// stayed all the same. Engine errors propagate.
void recordKeptRaceFiles(const std::string& folder, const std::vector<std::string>& raceNames);

// Drops the name (in any capitals) from the record where its file is gone from
// the folder; nothing is written when the record holds no such name. Inside an
// open job unit the write joins it.
void forgetKeptRaceFile(const std::string& database, const std::string& raceName);

}
