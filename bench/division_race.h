// A race at division level as the benchmarks fill it: members of five birds each
// spread over 40 clubs, every race in its own velocity order; and the untouched
// copies of table files that a benchmark puts back before each pass, so that every
// pass finds the same rows and does the same writing.
#pragma once
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace bench {

inline constexpr int kDivisionClubs = 40;
inline constexpr int kDivisionBirdsPerMember = 5;

std::string divisionClubName(int club);
// `birds` rows of race number `race` in the race file's field names, the club
// totals each row carries counted from the rows themselves.
std::vector<store::FieldValues> divisionRaceRows(int race, int birds);

// The folder beside `folder` that holds the untouched copies.
std::string pristineFolder(const std::string& folder);
// Copies the file `file` of `folder` (closed by its writer) into the pristine folder.
void keepPristine(const std::string& folder, const std::string& file);
// Puts the kept copy back, its old side files removed; whoever holds the file
// open must have closed it.
void restorePristine(const std::string& folder, const std::string& file);

}
