/*
 * Switches the province table between two catalogue lists, using its first row to tell which one
 * it holds.
 */
#include "province_list.h"

#include "catalogue/catalogue.h"
#include "store/append_rows.h"
#include "store/errors.h"

namespace app {

namespace {
constexpr int canada = 0, southAfrica = 1;
}

bool ProvinceListSwap::run()
{
    m_provinces.first();
    if (!m_provinces.hasRow())
        return false;
    // A table starting with "Alberta" is refilled with index 1; if that list starts with "Eastern
    // Cape", the next run refills with 0.
    const std::string first = m_provinces.asString("Province");
    if (first == "Eastern Cape")
        refill(canada);
    else if (first == "Alberta")
        refill(southAfrica);
    else
        return false;
    m_provinces.first();
    return true;
}

void ProvinceListSwap::refill(int countryIndex)
{
    const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry("ProvList");
    // Checked before the transaction begins, so a missing entry throws with the rows untouched.
    if (!entry || !entry->defaults)
        throw store::EngineError("ProvList has no province lists in the catalogue");
    catalogue::CatalogueContext context;
    context.countryIndex = countryIndex;
    // Whole or not at all: a half-written list could begin with neither name and
    // then never be swapped back.
    store::Transaction tx(m_provinces);
    m_provinces.emptyTable();
    store::appendRows(m_provinces, entry->defaults(context));
    tx.commit();
}

}
