/*
 * Decides whether a picked file calls for the club-name panel and gathers, in one pass, the
 * distinct names it holds.
 */
#include "club_names.h"

#include "store/table.h"

#include <algorithm>

namespace exchange {

bool showsClubNames(race::Level level, const std::string& bareName)
{
    return level == race::Level::Club && (bareName == "MEMBERSLIST1.DB" || bareName == "DISTANCERECORD.DB");
}

ClubNamesInFile clubNamesInFile(store::Table& file, const std::string& ownClub)
{
    ClubNamesInFile found;
    bool firstRow = true;
    for (file.first(); !file.eof(); file.next()) {
        const std::string name = file.asString("OrgName");
        const bool listed = std::find(found.names.begin(), found.names.end(), name) != found.names.end();
        // The first row goes in unconditionally, so the names "", "A", "", "A" give the list "",
        // "A".
        if (firstRow || (!name.empty() && !listed)) {
            found.names.push_back(name);
            found.match = found.match || name == ownClub;
        }
        firstRow = false;
    }
    return found;
}

}
