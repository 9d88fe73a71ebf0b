/*
 * Reads the stored bird limits, detects whether a race ran overnight and picks the limit from the
 * two; the caller passes the results from one step to the next.
 */
#include "member_limits.h"

#include "store/column_walk.h"
#include "store/table.h"

namespace race {

namespace {

bool isFlagged(const store::Table& schemes) { return schemes.asString("Calc") == "Y"; }

}

std::optional<MemberLimitRow> readMemberLimitRow(const std::string& database)
{
    store::Table schemes(database, schemeRegisterTable);
    schemes.open();
    if (!schemes.findKey({std::string(memberLimitRowName)}))
        return std::nullopt;
    MemberLimitRow row;
    if (!schemes.isNull("MemberLimit"))
        row.limits.day = schemes.asInteger("MemberLimit");
    if (!schemes.isNull("NightLimit"))
        row.limits.night = schemes.asInteger("NightLimit");
    row.flagged = isFlagged(schemes);
    return row;
}

std::optional<std::int64_t> raceMemberLimit(const MemberLimits& limits, bool overnight)
{
    if (!limits.day)
        return std::nullopt;
    // With a day limit of 20, a night limit of 10 gives 10 overnight, while 99 or 1000 gives 20. A
    // night limit of 0 is a real limit and is returned.
    if (overnight && limits.night != wholeRaceNightLimit && limits.night != noNightLimit)
        return limits.night;
    return limits.day;
}

bool isOvernightRace(const std::string& database, const std::string& raceName)
{
    store::ColumnWalk walk(database, raceName, "", {"NightTimeN"});
    // One row with a night time settles it, so the walk stops there; a race file without rows is
    // no overnight race.
    for (walk.first(); !walk.eof(); walk.next()) {
        const std::string night = walk.asString(0);
        if (!night.empty() && night != "00:00:00")
            return true;
    }
    return false;
}

}
