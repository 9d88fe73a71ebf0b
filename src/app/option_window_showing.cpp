/*
 * Prepares an organisation's tables as the main option window shows. Both writers act only on an
 * empty table, so the rows they write make later calls do nothing.
 */
#include "option_window_showing.h"

#include "organisation/organisation_facts.h"
#include "race/level.h"
#include "store/table.h"

namespace app {

bool beginFirstOpening(const std::string& database, const std::string& organisationName)
{
    store::Table fixList(database, "FixList");
    fixList.open();
    if (!fixList.isEmpty() || organisation::onlyShown(database))
        return false;
    // Once posted, this row makes the next call return false.
    fixList.append();
    fixList.setString("OrgName", organisationName);
    fixList.post();
    return true;
}

MemberListWindow firstOpeningMemberList(const std::string& level)
{
    const auto found = race::findLevel(level);
    // A level text that is not recognised asks for no list, the same as a club.
    if (!found)
        return MemberListWindow::None;
    switch (*found) {
    case race::Level::Division:
    case race::Level::Federation:
        return MemberListWindow::MemberClubs;
    case race::Level::Combine:
        return MemberListWindow::MemberFederations;
    case race::Level::Club:
        break;
    }
    return MemberListWindow::None;
}

int seedRacePlaces(const std::string& database)
{
    store::Table places(database, "RacePlaces");
    places.open();
    if (!places.isEmpty() || organisation::onlyShown(database))
        return 0;
    store::Table races(database, "RaceMap1");
    races.open();
    // One transaction for all rows: a table left half filled would no longer be empty, and the
    // next call would skip the missing races.
    store::Transaction tx(places);
    int written = 0;
    for (races.first(); !races.eof(); races.next()) {
        // The search also meets rows added in this loop, so races named A, B, A write two rows and
        // return 2.
        const std::string name = races.asString("RaceName");
        // Races of one name and two types share their places row.
        if (places.findKey({name}))
            continue;
        places.append();
        places.setString("RaceName", name);
        places.post();
        ++written;
    }
    tx.commit();
    return written;
}

}
