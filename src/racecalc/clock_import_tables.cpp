#include "clock_import_tables.h"

#include "calc_tables.h"

#include "race/settled_races.h"
#include "registers/register_tables.h"

namespace racecalc {

namespace {

void openOn(store::Table& table, const std::string& database, const char* name, const char* index = "")
{
    table.setDatabase(database);
    table.setTableName(name);
    table.setIndexName(index);
    table.open();
}

// Found: edited; missing: appended with its key fields. True when found.
bool editOrAppend(store::Table& birds, const ListedBird& bird)
{
    if (birds.findKey({bird.memNo, bird.ringNo, bird.letters, bird.year})) {
        birds.edit();
        return true;
    }
    birds.append();
    birds.setString("MemNo", bird.memNo);
    birds.setString("RingNo", bird.ringNo);
    birds.setString("Letters", bird.letters);
    birds.setString("Year", bird.year);
    return false;
}

}

ClockImportTables::ClockImportTables(const std::string& database)
    : m_database(database), m_settings(readEntrySettings(database))
{
    openOn(m_members, database, registers::membersTable);
    openOn(m_races, database, race::raceProgrammeTable);
    openOn(m_distances, database, registers::distancesTable);
    openOn(m_baskets, database, registers::basketTable);
    openOn(m_clockDetails, database, clockDetailsTable);
    openOn(m_memberBirds, database, memberBirdsTable, memberBirdsRingIndex);
    openOn(m_offered, database, offeredBirdsTable);
    openOn(m_register, database, registers::birdsTable);
}

std::optional<ImportedMember> ClockImportTables::member(const std::string& memNo)
{
    if (!m_members.findKey({memNo}))
        return std::nullopt;
    return ImportedMember{memNo, m_members.asString("MemberName"), m_members.asString("Group"),
                          m_members.asString("OrgName")};
}

std::optional<ProgrammeRace> ClockImportTables::race(const std::string& raceName)
{
    if (!m_races.findKey({raceName}))
        return std::nullopt;
    return ProgrammeRace{m_races.asString("RacePoint"),
                         {m_races.asString("Weather"), m_races.asString("Wind"), m_races.asInteger("Members"),
                          m_races.asInteger("Pigeons")}};
}

std::optional<double> ClockImportTables::distance(const std::string& memNo, const std::string& station)
{
    if (!m_distances.findKey({memNo, station}))
        return std::nullopt;
    return m_distances.asFloat("Distance");
}

bool ClockImportTables::basketed(const std::string& raceName) { return m_baskets.findKey({raceName}); }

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
    if (!m_clockDetails.findKey(key.values()))
        return std::nullopt;
    return race::ClockDetailValues::ofClockDetail(m_clockDetails);
}

void ClockImportTables::writeClockTime(const race::ClockDetailValues& detail)
{
    m_clockDetails.edit();
    m_clockDetails.setValue("BirdClockTime", detail.birdClockTime);
    m_clockDetails.setValue("BirdClockDateTime", detail.birdClockDateTime);
    m_clockDetails.post();
}

void ClockImportTables::emptyMemberBirds() { m_memberBirds.emptyTable(); }

void ClockImportTables::writeMemberBird(const ListedBird& bird, std::int64_t clockVar, const std::string& hours,
                                        const std::string& minutes, const std::string& seconds,
                                        const std::string& velocity)
{
    if (m_memberBirds.findKey({bird.letters, bird.year, bird.ringNo}))
        m_memberBirds.edit();
    else
        m_memberBirds.append();
    m_memberBirds.setInteger("Pos", enteringPos);
    m_memberBirds.setInteger("ClockVar", clockVar);
    m_memberBirds.setString("Hours", hours);
    m_memberBirds.setString("Minutes", minutes);
    m_memberBirds.setString("Seconds", seconds);
    m_memberBirds.setString("MemNo", bird.memNo);
    m_memberBirds.setString("RingNo", bird.ringNo);
    m_memberBirds.setString("Letters", bird.letters);
    m_memberBirds.setString("Year", bird.year);
    m_memberBirds.setString("BirdColour", bird.colour);
    m_memberBirds.setString("BirdSex", bird.sex);
    m_memberBirds.setString("Velocity", velocity);
    m_memberBirds.post();
}

void ClockImportTables::keepOfferedBird(const ListedBird& bird)
{
    if (!editOrAppend(m_offered, bird))
        m_offered.setString("MemberName", bird.memberName);
    m_offered.setString("Colour", bird.colour);
    m_offered.setString("Sex", bird.sex);
    m_offered.post();
}

void ClockImportTables::keepRegisteredBird(const ListedBird& bird)
{
    editOrAppend(m_register, bird);
    m_register.setString("Colour", bird.colour);
    m_register.setString("Sex", bird.sex);
    m_register.setString("MemberName", bird.memberName);
    m_register.post();
}

std::optional<std::int64_t> ClockImportTables::copyPositions(const std::string& raceName,
                                                             const std::optional<registers::BirdKey>& last)
{
    struct Held {
        store::Bookmark mark;
        std::vector<store::Value> key;
    };
    std::vector<Held> held;
    for (m_memberBirds.first(); !m_memberBirds.eof(); m_memberBirds.next())
        held.push_back({m_memberBirds.bookmark(),
                        {m_memberBirds.value("MemNo"), m_memberBirds.value("Letters"), m_memberBirds.value("Year"),
                         m_memberBirds.value("RingNo")}});

    store::Table raceFile(m_database, raceName);
    raceFile.open();
    std::optional<std::int64_t> lastPosition;
    store::Transaction unit(m_memberBirds);
    for (const Held& h : held) {
        // A row is found by its bookmark: setting `Pos` moves it in the walk's order.
        if (!raceFile.findKey(h.key) || !m_memberBirds.gotoBookmark(h.mark))
            continue;
        m_memberBirds.edit();
        m_memberBirds.setValue("Pos", raceFile.value("Position"));
        m_memberBirds.post();
    }
    unit.commit();
    if (last && raceFile.findKey({last->memNo, last->letters, last->year, last->ringNo})
        && !raceFile.isNull("Position"))
        lastPosition = raceFile.asInteger("Position");
    return lastPosition;
}

ClockImportTables::GroupUnit::GroupUnit(ClockImportTables& tables, store::Table& raceFile)
{
    for (store::Table* table : {&raceFile, &tables.m_clockDetails, &tables.m_memberBirds, &tables.m_offered,
                                &tables.m_register})
        m_units.push_back(std::make_unique<store::Transaction>(*table));
}

ClockImportTables::GroupUnit::~GroupUnit() = default;

void ClockImportTables::GroupUnit::commit()
{
    for (auto& unit : m_units)
        unit->commit();
}

}
