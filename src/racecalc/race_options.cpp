/*
 * Looks up the bird counts of a clock detail, adds failed-to-ring-out rows and adds club limits.
 * The short list is copied into memory first; each member's club then comes from the register, and
 * race::addFailedToRingOut decides whether a row is appended. A club limit is checked input by
 * input, and the table's own key catches duplicates.
 */
#include "race_options.h"

#include "calc_tables.h"
#include "entry_conversions.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "registers/register_tables.h"
#include "store/errors.h"
#include "store/table.h"

#include <vector>

namespace racecalc {

RaceCounts clockDetailCounts(const std::string& database, const std::string& raceName,
                             const std::optional<ClockDetailInUse>& inUse)
{
    store::Table details(database, clockDetailsTable);
    details.open();
    // findKey leaves the table on the row it finds, and the second search is skipped when the
    // first succeeds. A detail in use that belongs to another race is not found under this race's
    // name, so the race's first detail answers.
    if ((inUse && details.findKey(inUse->key(raceName).values())) || details.findKey({raceName}))
        return {details.asInteger("MemberNumber"), details.asInteger("BirdNumber")};
    return {};
}

FailedMembersAdded addFailedMembers(const std::string& database, const std::string& raceName, race::Level level,
                                    const std::string& orgName, const RaceCounts& counts)
{
    std::vector<race::FailedMember> listed;
    {
        store::Table shortList(database, registers::memberShortListTable);
        shortList.open();
        for (shortList.first(); !shortList.eof(); shortList.next())
            listed.push_back({shortList.asString("MemNo"), shortList.asString("MemberName")});
    }
    store::Table members(database, registers::membersTable);
    members.open();
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();
    FailedMembersAdded out;
    out.listed = static_cast<std::int64_t>(listed.size());
    for (const race::FailedMember& member : listed) {
        // A member missing from the register still goes through, with an empty club.
        const std::string club = members.findKey({member.memNo}) ? members.asString("OrgName") : std::string();
        if (race::addFailedToRingOut(raceFile, level, member, {club, orgName, counts.members, counts.pigeons}))
            ++out.added;
    }
    return out;
}

LimitAdding addClubLimit(store::Table& limits, const std::string& raceName, const std::string& club,
                         const std::string& limit)
{
    // The checks run in this order, so with everything blank the club text comes back.
    if (club.empty())
        return {LimitResult::NoClub, noLimitClubText};
    if (raceName.empty())
        return {LimitResult::NoRace, noLimitRaceText};
    const Reading number = readWholeNumber(limit);
    if (!number.value)
        return {LimitResult::NotWholeNumber, number.message};
    limits.append();
    limits.setString("RaceName", raceName);
    limits.setString(clubField, club);
    limits.setInteger("Limit", static_cast<std::int64_t>(*number.value));
    try {
        limits.post();
    } catch (const store::KeyViolation& duplicate) {
        // Drops the pending row, so the caller's open table is not left in the middle of an
        // append.
        limits.cancel();
        return {LimitResult::Duplicate, duplicate.what()};
    }
    return {};
}

}
