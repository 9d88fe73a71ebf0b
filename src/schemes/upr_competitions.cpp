/*
 * Turns the birds of each counted race into rating rows and stores them in the points table.
 * uprCompetitionPass goes through awards, schemes and races, reads a race's birds in the order its
 * award needs and passes them to uprRows, which touches no table. SubCompetitionRows then writes
 * the result inside one transaction per scheme and race. The loft and team ratings depend on the
 * order of a member's birds, the ace rating on the order of the whole race.
 */
#include "upr_competitions.h"

#include "calculation_run.h"
#include "engine_errors.h"
#include "race/nomination_level.h"
#include "race/race_nominations.h"
#include "store/table.h"
#include "upr_classes.h"

#include <map>
#include <set>
#include <utility>

namespace schemes {

namespace {

// Only for loft and team: uprNominationType gives nullptr for ace.
std::string typeCode(Award award) { return std::string(1, race::nominationTypeCode(uprNominationType(award))); }

// The `NomName` of the race's last nomination of the type; empty: none.
std::string competitionNomination(const std::string& database, const std::string& raceName, const char* type)
{
    std::string name;
    for (const race::RaceNomination& n : race::raceNominations(database, raceName))
        if (n.type == type)
            name = n.name;
    return name;
}

// The scheme's rows of one race, on "UniDex".
class SubCompetitionRows {
public:
    // The index is chosen before the table opens because write looks rows up by the four key
    // values of that index.
    SubCompetitionRows(const std::string& database, const std::string& schemeName, std::string raceName)
        : m_rows(database, pointsTable), m_schemeName(resultSchemeName(schemeName)), m_raceName(std::move(raceName))
    {
        m_rows.setIndexName("UniDex");
        m_rows.open();
    }

    // Lets the pass hold its transaction on the same table object that write posts through.
    store::Table& table() { return m_rows; }

    // A second run over the same race finds its rows and updates them. The key fields and the
    // member's name are set on append only, so an updated row keeps the name it was first stored
    // with.
    void write(const UprRow& r)
    {
        if (m_rows.findKey({m_schemeName, m_raceName, r.subCompetition, r.memNo})) {
            m_rows.edit();
        } else {
            m_rows.append();
            m_rows.setString("SchemeName", m_schemeName);
            m_rows.setString("RaceName", m_raceName);
            m_rows.setString("SchemeSubName", r.subCompetition);
            m_rows.setString("MemNo", r.memNo);
            m_rows.setString("MemberName", r.memberName);
        }
        m_rows.setFloat("UniRates", r.uniRates);
        m_rows.setInteger("Distance", r.distance);
        if (r.points)
            m_rows.setInteger("Points", *r.points);
        if (r.nomNumber)
            m_rows.setInteger("NomNumber", *r.nomNumber);
        if (r.birdSex)
            m_rows.setString("BirdSex", *r.birdSex);
        m_rows.post();
    }

private:
    store::Table m_rows;
    std::string m_schemeName, m_raceName;
};

// Position as a percentage of the level's birds, so lower is better: position 7 of 200 gives 3.5.
// The position is read unchecked, so callers pass placed birds only, and levelPigeons must be
// above 0.
double rating(const UprRace& r, const CompetitionBird& b)
{
    return static_cast<double>(*b.position) / static_cast<double>(r.levelPigeons) * 100;
}

bool placed(const CompetitionBird& b) { return b.placed(); }

// Items are counted over all the member's placed birds, but only the first bird with an item sets
// the rating. With items 0, 2 and 1 at positions 3, 8 and 20 of 400 birds, the count is 3 and the
// rating 8 / 400 × 100 = 2.
void loft(const UprRace& r, std::vector<UprRow>& out)
{
    const std::string code = typeCode(Award::Loft);
    for (const auto& group : memberGroups(r.birds, placed)) {
        const CompetitionBird& first = r.birds[group.front()];
        const CompetitionBird* deciding = nullptr;
        std::int64_t count = 0;
        double value = 0;
        for (const std::size_t i : group) {
            const int items = r.nomination.empty() ? 0 : nominationItems(r.birds[i].levelNom, r.nomination, code);
            count += items;
            if (items > 0 && !deciding) {
                deciding = &r.birds[i];
                value = rating(r, r.birds[i]);
            }
        }
        // The age comes from the deciding bird, while name and distance below come from the
        // member's first bird.
        const auto age = ageClass((deciding ? deciding : &first)->year, r.currentYear);
        if (!age)
            continue;
        const std::int64_t distance = roundedDistance(first.distance);
        for (const char* sub : loftSubCompetitions(*age, classesOfDistance(distance)))
            out.push_back({first.memNo, sub, first.memberName, value, distance, std::nullopt, count, std::nullopt});
    }
}

// A later bird replaces an earlier one only under the same member and sub-competition. Two old
// birds of one distance class at positions 4 and 30 of 200 leave a rating of 15, not 2.
void ace(const UprRace& r, std::vector<UprRow>& out)
{
    // Later birds overwrite earlier ones: each row keeps the member's slowest.
    std::map<std::pair<std::string, std::string>, UprRow> rows;
    for (const CompetitionBird& b : r.birds) {
        if (!b.placed())
            continue;
        const auto age = ageClass(b.year, r.currentYear);
        if (!age)
            continue;
        const std::int64_t distance = roundedDistance(b.distance);
        for (const char* sub : aceSubCompetitions(*age, classesOfDistance(distance)))
            rows[{b.memNo, sub}] = {b.memNo, sub, b.memberName, rating(r, b), distance, std::nullopt, std::nullopt,
                                    b.birdSex};
    }
    // The map hands the rows out by member number, compared as text, and then by sub-competition
    // name.
    for (auto& [key, row] : rows)
        out.push_back(std::move(row));
}

// The factor is common to the whole race and so is worked out before any member is scored. Two
// members at 400 and 500 give a mean of 450 and a factor of 4.5; a team score of 30 less 5 birds
// sent is 25, which is stored as 112.5.
void team(const UprRace& r, std::vector<UprRow>& out)
{
    const std::string code = typeCode(Award::Team);
    const auto groups = memberGroups(r.birds, placed);
    if (groups.empty())
        return;
    double distances = 0;
    // Each member counts once, however many birds he has placed, and also when his age class gives
    // him no row below.
    for (const auto& group : groups)
        distances += r.birds[group.front()].distance;
    const double factor = distances / static_cast<double>(groups.size()) / 100;

    for (const auto& group : groups) {
        const CompetitionBird& first = r.birds[group.front()];
        const auto age = ageClass(first.year, r.currentYear);
        if (!age)
            continue;
        // Only the first bird's nominations are looked at here, whereas loft counts those of every
        // placed bird.
        const bool nominated = !r.nomination.empty() && nominationItems(first.levelNom, r.nomination, code) > 0;
        std::vector<std::int64_t> positions;
        // The race position stands in for a missing level position. It is read even when not
        // needed, which the placed filter of the groups allows.
        for (const std::size_t i : group)
            positions.push_back(r.birds[i].levelPosition.value_or(*r.birds[i].position));
        // The score can fall below zero: no points with 6 birds sent gives -6, and the rating
        // turns negative with it.
        const std::int64_t score = teamScore(nominated, r.levelPigeons, positions) - first.birdsShipped;
        const std::int64_t distance = roundedDistance(first.distance);
        for (const char* sub : teamSubCompetitions(*age, classesOfDistance(distance)))
            out.push_back({first.memNo, sub, first.memberName, static_cast<double>(score) * factor, distance, score,
                           std::nullopt, std::nullopt});
    }
}

inline constexpr Award competitionOrder[] = {Award::Loft, Award::Ace, Award::Team};

}

std::string noLevelBirdsNote(const std::string& race)
{
    return "Race " + race + " has no birds at this level: no UPR loft, ace or team ratings were calculated for it";
}

// Ace keeps the last bird it meets, so the slowest must come last; loft and team take the front
// bird of each member's group.
WalkOrder uprWalkOrder(Award award) { return award == Award::Ace ? WalkOrder::Velocity : WalkOrder::Member; }

// The same text picks the race's nomination and, through typeCode, the code looked for in a bird's
// nominations.
const char* uprNominationType(Award award)
{
    switch (award) {
    case Award::Loft: return "UPR Loft Competition";
    case Award::Team: return "UPR Team Competition";
    default: return nullptr;
    }
}

std::vector<UprRow> uprRows(const UprRace& race)
{
    std::vector<UprRow> out;
    switch (race.award) {
    case Award::Loft: loft(race, out); break;
    case Award::Ace: ace(race, out); break;
    case Award::Team: team(race, out); break;
    default: break;
    }
    return out;
}

// The bird count is checked before anything is read or written for a race, which keeps the divisor
// in rating above 0.
void uprCompetitionPass(EngineRun& run)
{
    const std::string& database = run.params.database;
    std::set<std::string> noted;
    for (const Award award : competitionOrder) {
        for (const SchemeRow& scheme : run.schemes) {
            if (scheme.awardKind() != award)
                continue;
            for (const std::string& raceName : run.races) {
                const std::int64_t pigeons = racePigeons(database, raceName, run.params.level);
                if (pigeons <= 0) {
                    // Several schemes can meet the same empty race; insert reports true only the
                    // first time, so the race is noted once.
                    if (noted.insert(raceName).second)
                        run.notes.push_back(noLevelBirdsNote(raceName));
                    continue;
                }
                namingSchemeAndRace(scheme.name, raceName, [&] {
                    UprRace race{award,
                                 readCompetitionBirds(database, raceName, run.params.level, uprWalkOrder(award)),
                                 {}, pigeons, run.params.currentYear};
                    if (const char* type = uprNominationType(award))
                        race.nomination = competitionNomination(database, raceName, type);
                    SubCompetitionRows rows(database, scheme.name, raceName);
                    // Committed only after the last row, so an error on the way never reaches the
                    // commit.
                    store::Transaction unit(rows.table());
                    for (const UprRow& row : uprRows(race))
                        rows.write(row);
                    unit.commit();
                });
            }
        }
    }
}

}
