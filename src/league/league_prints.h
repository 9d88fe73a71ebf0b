// What the two league prints take from the tables: the bird summary's rows, the
// nomination form's kept performances with their average, its owner line and the
// club's contact details. All of it goes through the work table `RedevTemp`.
#pragma once
#include "league_views.h"

#include <optional>
#include <string>

namespace league {

// The first `positions` birds of the view's league table in league order, in place
// of what `RedevTemp` held, numbered 1, 2, 3... as they come: birds with equal
// totals still get different places. No row for 0 or less.
void fillBirdSummary(const std::string& database, const LeagueViewInfo& view, long long positions);

// Trims the bird's detail in `RedevTemp` to the view's count of lowest
// co-efficients and returns their average; none when the detail is empty.
std::optional<double> keepNominated(const std::string& database, const LeagueViewInfo& view);
// The average as the form prints it, two decimals; empty when there is none.
std::string averageText(std::optional<double> average);

// "Owner:  " + name + three blanks + year, letters, ring and sex, from the first row
// of `RedevTemp`; the caption alone when it has none.
std::string ownerLine(const std::string& database);

// Filled in for the form from `FixList`: the club, its race secretary, and the
// secretary with the telephone as the contact. Empty texts when it has no row.
struct NominationContact {
    std::string club, secretary, contact;
};
NominationContact nominationContact(const std::string& database);

}
