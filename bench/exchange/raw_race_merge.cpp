#include "raw_race_merge.h"

#include "raw_file.h"
#include "raw_source.h"

#include "catalogue/race_file.h"
#include "exchange/race_completion.h"
#include "race/failed_to_ring_out.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "registers/bird_registration.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace bench {

namespace {

const std::vector<std::string> keyFields{"MemNo", "Letters", "Year", "RingNo"};
constexpr std::size_t kKey = 4;

std::string textOf(const store::Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

double realOf(const store::Value& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0;
}

}

RawRaceMerge::RawRaceMerge(const std::string& folder, const std::string& raceName, const std::string& racePoint,
                           const store::TableDef& race)
    : m_raceName(raceName), m_racePoint(racePoint), m_race(race)
{
    // The key first, so that readAll orders the source by it; `NightTime` is the
    // race entry's own.
    m_fields = keyFields;
    for (const auto& field : race.fields)
        if (field.name != "NightTime" && std::find(keyFields.begin(), keyFields.end(), field.name) == keyFields.end())
            m_fields.push_back(field.name);
    const auto file = [&](const char* table) { return std::make_unique<RawFile>(folder + "/" + table + ".sqlite"); };
    m_raceFile = std::make_unique<RawFile>(folder + "/" + raceName + ".sqlite");
    m_programme = file("RaceMap1");
    m_nominations = file("Nominations");
    m_members = file("MembersList1");
    m_distances = file("DistanceRecord");
    m_birds = file("BirdRegister");
    m_clubs = file("Clubs");
    m_fixList = file("FixList");
    m_positions = std::make_unique<RawPositions>(folder + "/" + raceName + ".sqlite", "data");

    const auto prepare = [&](RawFile& f, const std::string& sql) {
        m_statements.push_back(std::make_unique<Statement>(f.db(), sql));
        return m_statements.back().get();
    };
    m_findClub = prepare(*m_clubs, "SELECT 1 FROM data WHERE \"OrgName\" = ?");
    m_findMember = prepare(*m_members, "SELECT \"MemberName\", \"OrgName\" FROM data WHERE \"MemNo\" = ?");
    m_findDistance =
        prepare(*m_distances, "SELECT \"Distance\" FROM data WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    m_findBird = prepare(*m_birds, "SELECT 1 FROM data" + keyWhere(keyFields, kKey));
    m_findNomination =
        prepare(*m_nominations, "SELECT rowid FROM data WHERE \"RaceName\" = ? AND \"NomName\" = ?");
    m_updateNomination =
        prepare(*m_nominations, "UPDATE data SET \"NomsLevel\" = ?, \"NomsType\" = ? WHERE rowid = ?");
    m_addNomination = prepare(*m_nominations,
                              "INSERT INTO data (\"RaceName\", \"NomName\", \"NomsLevel\", \"NomsType\") "
                              "VALUES (?, ?, ?, ?)");
    m_findRow = prepare(*m_raceFile, "SELECT rowid FROM data" + keyWhere(keyFields, kKey));
    std::string sets;
    for (std::size_t i = kKey; i < m_fields.size(); ++i)
        sets += (sets.empty() ? "" : ", ") + quoted(m_fields[i]) + " = ?";
    m_updateRow = prepare(*m_raceFile, "UPDATE data SET " + sets + " WHERE rowid = ?");
    m_addRow = prepare(*m_raceFile,
                       "INSERT INTO data (" + fieldList(m_fields) + ") VALUES (" + marks(m_fields.size()) + ")");
    m_firstRow = prepare(*m_raceFile, "SELECT \"ReleaseDate\" FROM data ORDER BY " + fieldList(keyFields) + " LIMIT 1");
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(raceName);
    m_clubTotals = prepare(*m_raceFile, "SELECT \"ClubName\", \"ClubMembers\", \"ClubPigeons\" FROM data INDEXED BY "
                                            + quoted(names.club) + " ORDER BY \"ClubName\" DESC, \"Velocity\" DESC");
    m_slowestRow = prepare(*m_raceFile, "SELECT \"ReleaseDate\" FROM data INDEXED BY " + quoted(names.velocity)
                                            + " ORDER BY \"Velocity\" LIMIT 1");
    m_setRaceDate = prepare(*m_programme, "UPDATE data SET \"RaceDate\" = ? WHERE \"RaceName\" = ?");
    m_raceDate = prepare(*m_programme, "SELECT \"RaceDate\" FROM data WHERE \"RaceName\" = ?");
    m_setTotals = prepare(*m_programme, "UPDATE data SET \"Members\" = ?, \"Pigeons\" = ? WHERE \"RaceName\" = ?");
}

RawRaceMerge::~RawRaceMerge() = default;

RawRaceMerge::Settings RawRaceMerge::settings()
{
    Statement st(m_fixList->db(), "SELECT \"OrgName\", \"RegOption\", \"VarLimit\" FROM data LIMIT 1");
    Settings s;
    if (st.row()) {
        s.orgName = st.text(0);
        s.regOption = st.text(1);
        s.varLimit = st.real(2);
    }
    return s;
}

void RawRaceMerge::writeNominations(const std::string& text)
{
    const int digit = race::organisationNominationLevel(race::levelCode(race::Level::Division));
    const race::NominationLevel* level = race::nominationLevelByDigit(digit);
    for (const auto& entry : race::splitNominationString(text, digit)) {
        if (entry.name.empty())
            continue;
        const int code = entry.code.size() == 1 ? entry.code[0] - '0' : 0;
        const store::Value type = code >= 1 && code <= static_cast<int>(race::kNominationTypes.size())
            ? store::Value{std::string(race::kNominationTypes[static_cast<std::size_t>(code - 1)])}
            : store::Value{};
        const std::string levelText(level->text);
        if (m_findNomination->query({m_raceName, entry.name})) {
            const std::int64_t rowid = m_findNomination->integer(0);
            m_findNomination->reset();
            m_updateNomination->query({levelText, type, rowid});
        } else {
            m_addNomination->query({m_raceName, entry.name, levelText, type});
        }
    }
}

void RawRaceMerge::completeRace(bool anyUndated)
{
    // Each club counted once, by its last row in club order that has birds.
    struct Totals {
        std::string club;
        std::int64_t members = 0, pigeons = 0;
    };
    std::vector<Totals> clubs;
    m_clubTotals->reset();
    while (m_clubTotals->row()) {
        const std::string club = m_clubTotals->text(0);
        const std::int64_t pigeons = m_clubTotals->integer(2);
        if (club.empty() || pigeons <= 0)
            continue;
        if (clubs.empty() || clubs.back().club != club)
            clubs.push_back({club, 0, 0});
        clubs.back().members = m_clubTotals->integer(1);
        clubs.back().pigeons = pigeons;
    }
    std::int64_t members = 0, pigeons = 0;
    for (const auto& c : clubs) {
        members += c.members;
        pigeons += c.pigeons;
    }
    m_setTotals->query({members, pigeons, m_raceName});
    if (!anyUndated && m_raceDate->query({m_raceName}) && exchange::isUndated(m_raceDate->real(0))) {
        m_raceDate->reset();
        if (m_slowestRow->query({}))
            m_setRaceDate->query({m_slowestRow->real(0), m_raceName});
        m_slowestRow->reset();
    }
    m_raceDate->reset();
}

int RawRaceMerge::merge(const std::string& sourcePath)
{
    const Settings s = settings();
    const std::vector<Values> rows = readAll(sourcePath, m_fields, kKey);
    if (!allFit(rows, m_fields, m_race))
        return -1;
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(m_fields.begin(), m_fields.end(), name) - m_fields.begin());
    };
    const std::size_t velocity = column("Velocity"), club = column("ClubName"), orgName = column("OrgName"),
                      memberName = column("MemberName"), distance = column("Distance"),
                      varLimit = column("VarLimit"), divNom = column("DivNom"), releaseDate = column("ReleaseDate"),
                      clubMembers = column("ClubMembers"), clubPigeons = column("ClubPigeons"),
                      fedMembers = column("FedMembers"), fedPigeons = column("FedPigeons"),
                      divName = column("DivName");
    const std::size_t counts[] = {column("DivMembers"), column("DivPigeons"),  column("FedMembers"),
                                  column("FedPigeons"), column("CombMembers"), column("CombPigeons")};
    RawFile* written[] = {m_raceFile.get(), m_programme.get(), m_nominations.get(), m_members.get(),
                          m_distances.get(), m_birds.get(),    m_clubs.get()};
    for (RawFile* f : written)
        f->exec("BEGIN IMMEDIATE");
    if (m_firstRow->query({}))
        m_setRaceDate->query({m_firstRow->real(0), m_raceName});
    else
        m_setRaceDate->query({0.0, m_raceName});
    m_firstRow->reset();

    const bool birdCheck = registers::registrationRequired(s.regOption);
    int merged = 0;
    bool undated = false;
    bool refused = false;
    for (Values row : rows) {
        const std::string letters = textOf(row[1]);
        if (race::isFailedToRingOut(letters) || realOf(row[velocity]) == 0)
            continue;
        const std::string clubName = textOf(row[club]);
        const std::string org = textOf(row[orgName]);
        if (org.empty() || org.rfind("Label", 0) == 0)
            row[orgName] = clubName;
        if (!clubName.empty() && !m_findClub->query({clubName}))
            refused = true;
        writeNominations(textOf(row[divNom]));
        if (!m_findMember->query({row[0]}) || m_findMember->text(0) != textOf(row[memberName]))
            refused = true;
        if (m_findDistance->query({row[0], m_racePoint}) && m_findDistance->real(0) != realOf(row[distance]))
            refused = true;
        if (realOf(row[varLimit]) != s.varLimit)
            row[varLimit] = static_cast<std::int64_t>(std::llround(s.varLimit));
        const store::Value cm = row[clubMembers], cp = row[clubPigeons], fm = row[fedMembers], fp = row[fedPigeons];
        const store::Value levelCounts[] = {cm, cp, cm, cp, fm, fp};
        for (std::size_t i = 0; i < 6; ++i)
            row[counts[i]] = levelCounts[i];
        row[divName] = s.orgName;
        if (birdCheck && !m_findBird->query(Values(row.begin(), row.begin() + kKey)))
            refused = true;
        if (refused)
            break;
        if (m_findRow->query(Values(row.begin(), row.begin() + kKey))) {
            const std::int64_t rowid = m_findRow->integer(0);
            m_findRow->reset();
            Values values(row.begin() + kKey, row.end());
            values.emplace_back(rowid);
            m_updateRow->query(values);
        } else {
            m_addRow->query(row);
        }
        undated = undated || exchange::isUndated(realOf(row[releaseDate]));
        ++merged;
    }
    for (Statement* st : {m_findClub, m_findMember, m_findDistance, m_findBird, m_findRow})
        st->reset();
    if (refused) {
        for (RawFile* f : written)
            f->exec("ROLLBACK");
        return -1;
    }
    completeRace(undated);
    for (RawFile* f : written)
        f->exec("COMMIT");
    m_positions->renumber(false);
    return merged;
}

}
