// The performances of one bird copied into the work table `RedevTemp`, which the
// viewer shows below the league and the nomination form prints. Each copy carries
// its co-efficient brought to two decimals; `RedevTemp` lists them lowest first.
#pragma once
#include "league_tables.h"

#include <string>

namespace league {

// Every performance of the bird in the category, in place of what `RedevTemp` held.
void fillCategoryDetail(const std::string& database, Category category, const Ring& bird);

// At most two performances of the bird from each category, Short first, a race met
// in an earlier category not again: Short rows, Middle rows not flagged "M" and
// Long rows not flagged "L". This is what the viewer has always shown; it need not
// be what the bird's All Distances total counted.
void fillAllDistancesDetail(const std::string& database, const Ring& bird);

}
