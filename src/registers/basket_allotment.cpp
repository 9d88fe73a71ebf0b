#include "basket_allotment.h"

#include "basket_tables.h"

namespace registers {

namespace {

constexpr const char* markField = "Vlag";
constexpr const char* marked = "Y";

bool isMarked(const store::Table& baskets) { return baskets.asString(markField) == marked; }

// Leaves the table on the first marked basket; false (at the end) when none is.
bool goToFirstMarked(store::Table& baskets)
{
    for (baskets.first(); !baskets.eof(); baskets.next())
        if (isMarked(baskets))
            return true;
    return false;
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

const char* basketTableOf(BasketSex sex) { return sex == BasketSex::Hen ? henBasketsTable : cockBasketsTable; }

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
