// The three distance categories of the league and the distances each takes. The
// bands overlap (Short and Middle, Middle and Long), so one race can give a bird
// two performances. Distances are compared as stored, in whatever unit the
// organisation keeps them.
#pragma once
#include "league_tables.h"

#include <optional>
#include <vector>

namespace league {

// The categories whose band holds the distance, in the order Short, Middle, Long.
// The distance is first rounded to four decimals, so 400.00999 counts as 400.01.
// Bands: Short above 99.9 and below 400.01, Middle above 299.9 and below 600.01,
// Long above 499.9. No distance (an empty field) falls in none.
std::vector<Category> categoriesOf(std::optional<double> distance);

}
