#include "race_offers.h"

#include "calc_tables.h"

#include "registers/register_tables.h"
#include "store/table.h"

namespace racecalc {

void clearNominationCopy(const std::string& database)
{
    store::Table(database, nominationCopyTable).emptyTable();
}

std::vector<std::string> offerNominations(const std::string& database, const std::string& raceName,
                                          race::Level level, race::OfferRule rule)
{
    std::vector<std::string> offers;
    store::Table nominations(database, registers::nominationsTable);
    nominations.open();
    store::Table copy(database, nominationCopyTable);
    copy.open();
    if (nominations.findKey({raceName})) {
        store::Transaction unit(copy);
        for (; !nominations.eof() && nominations.asString("RaceName") == raceName; nominations.next()) {
            offers.push_back(nominations.asString("NomName"));
            copy.append();
            for (const char* field : {"NomName", "RaceName", "NomsType", "NomsLevel"})
                copy.setValue(field, nominations.value(field));
            copy.post();
        }
        unit.commit();
    }
    for (const race::PoolOffer* offer : race::listPoolOffers(database, level, rule))
        offers.push_back(offer->text);
    return offers;
}

}
