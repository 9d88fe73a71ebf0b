/*
 * Walks the rows bird by bird and totals the leading co-efficients, which bird order makes the
 * lowest; fewer than `counted` are summed as they are.
 */
#include "category_sums.h"

namespace league {

SumRows categorySums(const std::vector<Performance>& rows, int counted)
{
    SumRows sums;
    for (const BirdRange bird : birdsOf(rows)) {
        Tally best;
        for (std::size_t i = bird.first; i < bird.last && best.count < counted; ++i)
            best.add(rows[i].coefficient);
        sums.append(rows[bird.first], best, static_cast<int>(bird.last - bird.first));
    }
    return sums;
}

}
