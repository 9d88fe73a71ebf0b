/*
 * Takes a five-part key from a basket row and finds the row again by it; both functions must keep
 * the parts in the same order.
 */
#include "basket_tables.h"

namespace registers {

bool findBasketRow(store::Table& basket, const BasketKey& key)
{
    if (!basket.indexName().empty())
        basket.setIndexName("");
    return basket.findKey({key.race, key.memNo, key.ringNo, key.letters, key.year});
}

BasketKey basketKeyOf(const store::Table& basket)
{
    return {basket.asString("RaceName"), basket.asString("MemNo"), basket.asString("RingNo"),
            basket.asString("Letters"), basket.asString("Year")};
}

}
