/*
 * Holds the walk's tables open and keeps its writes apart by time. The birds offered and
 * registered are written as each bird is kept, while clock times are gathered in memory until
 * writeClockTimes, and the member's birds are replaced together by writeMemberBirds. copyPositions
 * fills in rows that writeMemberBirds has put there, so it has to come after it.
 */
#include "clock_import_tables.h"

#include "calc_tables.h"
#include "clocked_bird.h"

#include "registers/register_tables.h"
#include "store/bound_table.h"

namespace racecalc {

ClockImportTables::ClockImportTables(const std::string& database)
    : m_database(database), m_settings(readEntrySettings(database))
{
    store::openBound(m_members, database, registers::membersTable);
    store::openBound(m_distances, database, registers::distancesTable);
    store::openBound(m_clockDetails, database, clockDetailsTable);
    store::openBound(m_memberBirds, database, memberBirdsTable, memberBirdsRingIndex);
    store::openBound(m_offered, database, offeredBirdsTable);
    store::openBound(m_register, database, registers::birdsTable);
}

std::optional<MemberDetails> ClockImportTables::member(const std::string& memNo)
{
    return findMember(m_members, memNo);
}

std::optional<double> ClockImportTables::distance(const std::string& memNo, const std::string& station)
{
    // The key is the member and the station together; a row holding 0 still gives a value, unlike
    // a missing row.
    if (!m_distances.findKey({memNo, station}))
        return std::nullopt;
    return m_distances.asFloat("Distance");
}

RaceClockDetails ClockImportTables::clockDetails(const std::string& raceName)
{
    return raceClockDetails(m_clockDetails, raceName);
}

bool ClockImportTables::mayFly(const registers::BirdKey& bird)
{
    return registers::mayFly(m_settings.regOption, m_register, bird);
}

std::optional<race::ClockDetailValues> ClockImportTables::findClockDetail(const race::ClockDetailKey& key)
{
    const std::vector<store::Value> values = key.values();
    const auto known = m_details.find(values);
    if (known != m_details.end())
        return known->second;
    // A missing row is remembered too, as an empty optional, so forty birds under one key cost one
    // search whether or not the detail exists. Clock times noted afterwards do not reach this map:
    // later birds get the detail as first read.
    std::optional<race::ClockDetailValues> found;
    if (m_clockDetails.findKey(values))
        found = race::ClockDetailValues::ofClockDetail(m_clockDetails);
    return m_details[values] = found;
}

void ClockImportTables::noteClockTime(const race::ClockDetailKey& key, const race::ClockDetailValues& detail)
{
    // A later bird under the same key replaces the earlier one, so two birds at 10:00 and 10:05
    // lead to one write, with 10:05.
    m_clockTimes.insert_or_assign(key.values(), detail);
}

void ClockImportTables::writeClockTimes()
{
    // A detail whose row is no longer found is skipped without ending the unit. The noted times
    // are cleared only after the commit, so an error on the way leaves them in memory.
    store::Transaction unit(m_clockDetails);
    for (const auto& [key, detail] : m_clockTimes)
        if (m_clockDetails.findKey(key))
            writeBirdClockTime(m_clockDetails, detail);
    unit.commit();
    m_clockTimes.clear();
}

void ClockImportTables::writeMemberBirds(const MemberBirdLines& birds)
{
    store::Transaction unit(m_memberBirds);
    // Emptying belongs to the same transaction as the new rows, so an error between the two cannot
    // leave the table half filled.
    m_memberBirds.emptyTable();
    for (const auto& [bird, line] : birds)
        racecalc::writeMemberBird(m_memberBirds, bird, line);
    unit.commit();
}

void ClockImportTables::keepBird(const ListedBird& bird, bool basketed)
{
    racecalc::keepBird(m_offered, bird, KnownBird::TakesColourAndSex);
    if (!basketed)
        racecalc::keepBird(m_register, bird, KnownBird::TakesColourSexAndName);
}

std::optional<std::int64_t> ClockImportTables::copyPositions(const std::string& raceName,
                                                             const std::optional<registers::BirdKey>& last)
{
    store::Table raceFile(m_database, raceName);
    raceFile.open();
    return racecalc::copyPositions(m_memberBirds, raceFile, last);
}

}
