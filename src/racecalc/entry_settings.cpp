/*
 * Loads the settings row the race entry works by and does the housekeeping around each showing of
 * its window. prepareShowing goes before a showing and closeShowing after it; both ask
 * organisation::onlyShown first, so the lasting tables of an organisation that is only shown are
 * not written. Nothing is kept between calls: each one finds its tables anew from the database
 * name.
 */
#include "entry_settings.h"

#include "calc_tables.h"

#include "organisation/organisation_facts.h"
#include "race/flown_flags.h"
#include "race/settled_races.h"
#include "registers/distance_rows.h"
#include "registers/register_tables.h"
#include "store/table.h"

namespace racecalc {

EntrySettings readEntrySettings(const std::string& database)
{
    store::Table fixList(database, registers::fixedInformationTable);
    fixList.open();
    EntrySettings settings;
    fixList.first();
    // Without a row the struct's defaults go back: a varLimit of 0 and empty texts.
    if (!fixList.hasRow())
        return settings;
    settings.varLimit = fixList.asFloat("VarLimit");
    settings.province = fixList.asString("Province");
    settings.orgName = fixList.asString("OrgName");
    settings.measure = fixList.asString("Measure");
    settings.regOption = fixList.asString("RegOption");
    return settings;
}

void prepareShowing(const std::string& database)
{
    if (!organisation::onlyShown(database)) {
        race::refreshFlownFlags(database);
        registers::BlankRowPurge(database, registers::membersTable, "MemberName");
        registers::BlankRowPurge(database, registers::distancesTable, "RaceName");
        registers::BlankRowPurge(database, registers::distancesTable, "MemberName");
        registers::BlankRowPurge(database, race::raceProgrammeTable, "RaceName");
    }
    // The details are rebuilt from the race files as races are picked.
    for (const char* scratch : {clockDetailsTable, memberBirdsTable})
        store::Table(database, scratch).emptyTable();
}

void closeShowing(const std::string& database)
{
    if (!organisation::onlyShown(database))
        race::settleFlownFlags(database);
}

}
