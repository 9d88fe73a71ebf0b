/*
 * Passes a mark from basket to basket so that successive birds are spread over the table.
 * nextBasketNo only looks, while allotBasket moves the mark and takes nothing until
 * markFirstWhenNoneMarked or markCurrentBasket has set one. The lookups move the table's cursor,
 * so a caller cannot count on its old row afterwards.
 */
#include "basket_allotment.h"

namespace registers {

namespace {

constexpr const char* markField = "Vlag";
constexpr const char* marked = "Y";

// Leaves the table on the first marked basket; false, on no particular row, when none is.
bool goToFirstMarked(store::Table& baskets)
{
    const std::optional<std::string> first = firstMarkedBasket(baskets);
    return first && baskets.findKey({*first});
}

void setMark(store::Table& baskets, const char* value)
{
    baskets.edit();
    baskets.setString(markField, value);
    baskets.post();
}

}

std::optional<BasketSex> basketSex(const std::string& sex)
{
    if (sex == "H")
        return BasketSex::Hen;
    if (sex == "C")
        return BasketSex::Cock;
    return std::nullopt;
}

std::optional<std::string> firstMarkedBasket(store::Table& baskets)
{
    // Found by the table's filter, not read row by row.
    baskets.setFilter(markField, marked);
    std::optional<std::string> first;
    if (baskets.hasRow())
        first = baskets.asString("BasketNo");
    // goToFirstMarked finds the row again by key once the filter is gone, so that next() in
    // allotBasket also reaches unmarked baskets.
    baskets.clearFilter();
    return first;
}

std::optional<std::string> nextBasketNo(store::Table& baskets)
{
    if (!goToFirstMarked(baskets))
        baskets.first();
    if (!baskets.hasRow())
        return std::nullopt;
    return baskets.asString("BasketNo");
}

void markFirstWhenNoneMarked(store::Table& baskets)
{
    if (goToFirstMarked(baskets))
        return;
    baskets.first();
    if (baskets.hasRow())
        setMark(baskets, marked);
}

std::optional<std::string> allotBasket(store::Table& baskets)
{
    if (!goToFirstMarked(baskets))
        return std::nullopt;
    const std::string taken = baskets.asString("BasketNo");
    store::Transaction unit(baskets);
    setMark(baskets, "");
    baskets.next();
    // With baskets "1", "2", "3" and only "3" marked, "3" is returned and "1" marked; a lone
    // basket gets its own mark back.
    if (baskets.eof())
        baskets.first();
    setMark(baskets, marked);
    unit.commit();
    return taken;
}

void markCurrentBasket(store::Table& baskets)
{
    if (baskets.hasRow())
        setMark(baskets, marked);
}

}
