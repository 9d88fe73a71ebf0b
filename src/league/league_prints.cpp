/*
 * Prepares and reads the work table for the prints. The summary replaces its contents, while the
 * nomination functions use the bird's detail already there, so that detail must be filled first
 * and no summary may come between.
 */
#include "league_prints.h"

#include "cents.h"

#include "store/bound_table.h"
#include "store/table.h"

namespace league {

void fillBirdSummary(const std::string& database, const LeagueViewInfo& view, long long positions)
{
    store::Table temp;
    store::openBound(temp, database, tempTable);
    temp.emptyTable();
    store::Table league(database, view.sumTable);
    league.setIndexName(view.sumIndex);
    league.open();
    long long pos = 0;
    // Stops at the end of the league or at the wanted number, whichever comes first: 10 positions
    // in a league of 7 birds give 7 rows.
    for (league.first(); !league.eof() && pos < positions; league.next()) {
        temp.append();
        setRing(temp, ringOf(league));
        for (const char* field : {"MemberName", "BirdSex", "ClubEfficient", "Score", "ScoreP"})
            temp.setValue(field, league.value(field));
        temp.setInteger("Pos", ++pos);
        temp.post();
    }
}

std::optional<double> keepNominated(const std::string& database, const LeagueViewInfo& view)
{
    store::Table temp;
    store::openBound(temp, database, tempTable);
    double sum = 0;
    int kept = 0;
    temp.first();
    while (!temp.eof()) {
        // The first rows met are the ones kept, so this relies on the table listing the lowest
        // co-efficients first.
        if (kept < view.nominated) {
            sum += temp.asFloat("ClubEfficient");
            ++kept;
            temp.next();
        } else {
            // No next() here: the loop relies on the deletion leaving the cursor on the following
            // row.
            temp.deleteRow();
        }
    }
    if (kept == 0)
        return std::nullopt;
    // Divided by the rows kept, not by the view's count: two performances of 20 and 30 average 25
    // even where four may be nominated.
    return sum / kept;
}

std::string averageText(std::optional<double> average) { return average ? centsText(*average) : std::string(); }

std::string ownerLine(const std::string& database)
{
    const std::string caption = "Owner:  ";
    store::Table temp;
    store::openBound(temp, database, tempTable);
    if (!temp.hasRow())
        return caption;
    return caption + temp.asString("MemberName") + "   " + temp.asString("Year") + " " + temp.asString("Letters")
        + " " + temp.asString("RingNo") + " " + temp.asString("BirdSex");
}

NominationContact nominationContact(const std::string& database)
{
    store::Table fixed(database, fixedInformation);
    fixed.open();
    if (!fixed.hasRow())
        return {};
    const std::string secretary = fixed.asString("RaceSec");
    return {fixed.asString("OrgName"), secretary, secretary + " " + fixed.asString("SecTel")};
}

}
