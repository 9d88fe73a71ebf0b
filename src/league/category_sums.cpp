#include "category_sums.h"

#include "league_tables.h"
#include "sum_rows.h"
#include "store/table.h"

namespace league {

namespace {

void clearFlag(store::Table& performances)
{
    if (performances.asString("Flag").empty())
        return;
    // Not a field of the bird order: the walk goes on undisturbed.
    performances.edit();
    performances.setString("Flag", "");
    performances.post();
}

}

void buildCategorySum(store::Table& performances, store::Table& sums, int counted, bool clearFlags)
{
    performances.first();
    while (!performances.eof()) {
        const Ring ring = ringOf(performances);
        if (!ring.complete()) {
            performances.deleteRow();
            continue;
        }
        const SumBird bird{ring, performances.asString("MemberName"), performances.asString("BirdSex")};
        Tally best;
        int rows = 0;
        do {
            if (clearFlags)
                clearFlag(performances);
            if (++rows <= counted)
                best.add(performances.asFloat("ClubEfficient"));
            performances.next();
        } while (!performances.eof() && ringOf(performances) == ring);
        appendSumRow(sums, bird, best, rows);
    }
}

}
