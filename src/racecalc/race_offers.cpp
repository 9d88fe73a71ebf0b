/*
 * Builds the list of offers by appending pool texts to the names that copying the nominations
 * returns, so the grid's table and the list are filled by one call.
 */
#include "race_offers.h"

#include "calc_tables.h"

#include "race/race_nominations.h"
#include "store/table.h"

namespace racecalc {

void clearNominationCopy(const std::string& database)
{
    store::Table(database, nominationCopyTable).emptyTable();
}

std::vector<std::string> offerNominations(const std::string& database, const std::string& raceName,
                                          race::Level level, race::OfferRule rule)
{
    // The names come first and the pools are appended, which gives the list its order.
    std::vector<std::string> offers = race::copyRaceNominations(database, raceName);
    for (const race::PoolOffer* offer : race::listPoolOffers(database, level, rule))
        offers.push_back(offer->text);
    return offers;
}

}
