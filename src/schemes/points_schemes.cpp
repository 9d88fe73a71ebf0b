/*
 * Scores one run's races for the schemes, one scheme at a time and within it one race at a time.
 * `pointsSchemePass` reads the races once and hands them to `countScheme`, which clears old
 * results, loads the scheme's filter and point lists and calls `countRace` for the races that
 * count. `countRace` opens the tables and their transactions, and a `BasisWalk` then goes through
 * the birds and writes the points. Old rows have to go before the walks start, since several bases
 * add to what a row already holds. Nothing of a race is committed until its walk has ended.
 */
#include "points_schemes.h"

#include "bird_averages.h"
#include "calculation_run.h"
#include "engine_errors.h"
#include "held_tables.h"
#include "member_positions.h"
#include "race/race_types.h"
#include "run_races.h"
#include "scheme_race.h"
#include "scoring_places.h"

#include <algorithm>

namespace schemes {

namespace {

bool special(const std::string& type) { return type == race::specialRaceType; }

// A race with several types passes as soon as one of them is not special; a race without types
// fails.
bool hasCountedType(const RunRace& r)
{
    return std::any_of(r.types.begin(), r.types.end(), [](const std::string& t) { return !special(t); });
}

// Whether the race counts for the scheme under any of its types.
bool raceCounts(const SchemeRow& scheme, const RunRace& r, store::Table& schemeRaces)
{
    // Being listed is not enough: a race with only special types is turned down before the list is
    // searched. In the other modes the list plays no part.
    if (readWord(raceModes, scheme.race) == RaceMode::Selected)
        return hasCountedType(r) && schemeRaces.findKey({scheme.name, r.name});
    return isNormalRace(r);
}

// Whole-number division drops the fraction: 47 pigeons give 11, 9 or 4 places at 25, 20 or 10
// percent. Without a percentage rule the result is empty, and `ScoringPlaces` gets no number from
// here.
std::optional<std::int64_t> percentagePlaces(const SchemeRow& scheme, std::int64_t pigeons)
{
    switch (scheme.placeRule().value_or(PlaceVar::Odd)) {
    case PlaceVar::TwentyFivePercent: return pigeons * 25 / 100;
    case PlaceVar::TwentyPercent: return pigeons * 20 / 100;
    case PlaceVar::TenPercent: return pigeons * 10 / 100;
    case PlaceVar::Odd: break;
    }
    return std::nullopt;
}

// The walks by basis over one scheme and race.
class BasisWalk {
public:
    BasisWalk(SchemeRace& work, std::vector<RaceBird> birds, SchemeMemberPositions* selectS)
        : m_w(work), m_birds(std::move(birds)), m_selectS(selectS)
    {
    }

    void run()
    {
        switch (m_w.basis) {
        case PointBasis::All: everyBird(); break;
        case PointBasis::Spes1A: fastestRanking(); break;
        default:
            for (const MemberRun& member : memberRuns(m_birds))
                memberBirds(member);
        }
    }

private:
    // Goes through one member's birds in the order read. `count` is the number the current bird
    // has within the member, and it decides who is "first" for several bases.
    void memberBirds(const MemberRun& member)
    {
        const bool firstOnly = m_w.basis == PointBasis::FirstN || m_w.basis == PointBasis::FirstA;
        std::int64_t count = 1;
        for (std::size_t at = 0; at < member.size(); ++at) {
            const RaceBird& b = m_birds[member[at]];
            // With a "SelectS" scheme the position object takes over the bird completely, so the
            // scoring below is skipped while the numbering goes on by the same nomination rule.
            if (m_selectS) {
                m_selectS->memberBird(m_birds, member, at, count);
                if (!m_w.filter.nomination() || m_w.filter.carries(b))
                    ++count;
                continue;
            }
            const FilterVerdict v = m_w.filter.test(b);
            const bool counts = v.counts && !(firstOnly && count > 1);
            // The row is made before `score` looks anything up, so a bird within the places leaves
            // a row even when its list has no points for it.
            if (counts && b.position <= m_w.places) {
                m_w.rows.ensure(b);
                score(b, count);
            }
            // Done outside the places test so that a first bird beyond the places still has its
            // velocity on record. `ensure` is called again because no row was made for such a bird
            // above.
            if (counts && m_w.basis == PointBasis::FirstN) {
                m_w.rows.ensure(b);
                m_w.rows.setUniRates(b.velocity);
            }
            if (counts && m_w.basis == PointBasis::FirstA) {
                twoBirdAverage(member, at);
                return;
            }
            // Without a nomination filter each bird uses up a number, counted or not. With one,
            // only a bird that carries the nomination does, so birds without it do not push the
            // next one out of first place.
            if (!m_w.filter.nomination() || v.carriesNomination)
                ++count;
        }
    }

    // Points of one bird on its member's row, which is there.
    void score(const RaceBird& b, std::int64_t count)
    {
        switch (m_w.basis) {
        case PointBasis::Second:
            if (count == 1)
                m_w.rows.setPoints(m_w.placePoints(b.position));
            else if (const auto extra = m_w.lists.second(positionGroup(b.position)); extra && m_w.rows.points())
                m_w.rows.addPoints(*extra);
            break;
        case PointBasis::Spes2:
            if (const auto points = m_w.lists.special(b.position))
                m_w.rows.addPoints(*points);
            break;
        case PointBasis::Spes1B:
            if (const auto points = m_w.lists.special(b.position); points && count == 1)
                m_w.rows.setPoints(*points);
            break;
        case PointBasis::FirstN:
            if (m_w.oneBirdAverage())
                m_w.writeOneBirdFigures(b);
            else
                m_w.rows.setPoints(m_w.placePoints(b.position));
            break;
        default: break;
        }
    }

    // From the member's first counting bird, whatever the filters say of the next.
    void twoBirdAverage(const MemberRun& member, std::size_t at)
    {
        // The mean needs the bird at `at` and one after it. A member with 3 birds whose last one
        // is the first to count has only 1 left and gets no mean.
        if (member.size() - at < 2)
            return;
        m_w.rows.ensure(m_birds[member[at]]);
        m_w.rows.setUniRates(twoBirdMean({m_birds[member[at]].velocity, m_birds[member[at + 1]].velocity}));
    }

    void everyBird()
    {
        for (const RaceBird& b : m_birds) {
            if (!b.takesPart())
                continue;
            if (m_selectS) {
                m_selectS->bird(b);
                continue;
            }
            if (!m_w.filter.test(b).counts || b.position > m_w.places)
                continue;
            if (m_w.best) {
                m_w.best->record(b, b.position, m_w.places, m_w.pigeons);
            } else {
                // Birds come by velocity here, so neighbours can belong to different members.
                // `addPoints` takes no member and works on the current row, so `ensure` has to
                // come first for each bird.
                m_w.rows.ensure(b);
                m_w.rows.addPoints(m_w.placePoints(b.position));
            }
        }
    }

    // Each member's fastest bird, ranked in memory in the order of `RaceTemp1`'s
    // `LastDex` (velocity, then ring, letters and year, all descending).
    void fastestRanking()
    {
        // The pointers refer to `m_birds`, which must not be changed while this list is in use.
        std::vector<const RaceBird*> fastest;
        for (const MemberRun& member : memberRuns(m_birds)) {
            const RaceBird& b = m_birds[member.front()];
            if (!m_selectS || m_selectS->listed(b.memNo))
                fastest.push_back(&b);
        }
        // `b` stands on the left of the comparison to turn the order round, which puts the highest
        // velocity first.
        std::stable_sort(fastest.begin(), fastest.end(), [](const RaceBird* a, const RaceBird* b) {
            return std::tie(b->velocity, b->ringNo, b->letters, b->year) <
                   std::tie(a->velocity, a->ringNo, a->letters, a->year);
        });
        for (std::size_t i = 0; i < fastest.size(); ++i) {
            // The last test comes first, so three members take ranks 1, 2 and 101, and a single
            // member takes 101 and not 1.
            const std::int64_t rank = i + 1 == fastest.size() ? lastRank : static_cast<std::int64_t>(i + 1);
            if (const auto points = m_w.lists.special(rank)) {
                m_w.rows.ensure(*fastest[i], false);
                m_w.rows.setPoints(*points);
            }
        }
    }

    static constexpr std::int64_t lastRank = 101;

    SchemeRace& m_w;
    std::vector<RaceBird> m_birds;
    SchemeMemberPositions* m_selectS;
};

// What stays the same for all races of one scheme. It holds references to objects in
// `countScheme`, so it must not outlive that call; `basis` is plain because a scheme without one
// never gets this far.
struct SchemeSetUp {
    const SchemeRow& scheme;
    PointBasis basis;
    std::optional<BirdMode> bird;
    SchemeFilter& filter;
    PointLists& lists;
    HeldTables& held;
};

void countRace(EngineRun& run, const SchemeSetUp& s, const std::string& raceName, const ScoringPlaces& scoringPlaces)
{
    const std::string& database = run.params.database;
    const race::Level level = run.params.level;
    // Opened before the programme's count is read from it, which then shares its connection.
    store::Table raceFile(database, raceName);
    raceFile.open();
    const std::int64_t pigeons = racePigeons(database, raceName, level);

    MemberPointsRows rows(database, s.scheme.name, raceName);
    s.held.hold(database, pointsTable);
    std::optional<BestBirds> best;
    // The bird's own rows are filled by the "All" walk alone, so with another basis these tables
    // stay closed here and `work.best` is null.
    if (s.basis == PointBasis::All && isBestBirdKind(s.bird)) {
        best.emplace(database, s.scheme);
        s.held.hold(database, bestBirdTable);
        s.held.hold(database, bestBirdRingTable);
    }

    store::Transaction raceUnit(raceFile);
    store::Transaction rowsUnit(rows.table());
    std::optional<store::Transaction> memberUnit, ringUnit;
    if (best) {
        memberUnit.emplace(best->byMember());
        ringUnit.emplace(best->byRing());
    }

    // Carries references and a pointer to the locals above, so these must live until the walk is
    // done. `selectS` comes after it because it is built from `work`.
    SchemeRace work{s.scheme,
                    s.basis,
                    s.bird,
                    raceName,
                    scoringPlaces(s.scheme, raceName, percentagePlaces(s.scheme, pigeons)),
                    pigeons,
                    s.filter,
                    s.lists,
                    rows,
                    best ? &*best : nullptr,
                    raceFile,
                    run.allowedClockVariation,
                    run.notes};
    std::optional<SchemeMemberPositions> selectS;
    if (s.scheme.memberMode() == MemberMode::SelectS)
        selectS.emplace(database, work);

    // "All" treats birds one by one and can read them by velocity. The other bases split the list
    // with `memberRuns` and read it in member order.
    const bool byVelocity = s.basis == PointBasis::All;
    BasisWalk(work,
              readRaceBirds(raceFile, raceName, byVelocity ? WalkOrder::Velocity : WalkOrder::Member,
                            {level, s.filter.groupField()}),
              selectS ? &*selectS : nullptr)
        .run();

    // Reached only when the walk ended without an exception. The units are committed in the
    // reverse of the order in which they were begun.
    if (best) {
        ringUnit->commit();
        memberUnit->commit();
    }
    rowsUnit.commit();
    raceUnit.commit();
}

void deleteRaceRows(const std::string& database, const SchemeRow& scheme, const std::vector<RunRace>& races,
                    HeldTables& held)
{
    // Covers the run's races that are not purely special, not just those that count now, so a race
    // taken off the scheme's list loses its old rows too.
    for (const RunRace& r : races) {
        if (!hasCountedType(r))
            continue;
        MemberPointsRows rows(database, scheme.name, r.name);
        held.hold(database, pointsTable);
        store::Transaction unit(rows.table());
        rows.deleteRaceRows();
        unit.commit();
    }
}

void countScheme(EngineRun& run, const SchemeRow& scheme, const std::vector<RunRace>& races,
                 const ScoringPlaces& scoringPlaces, HeldTables& held)
{
    const std::string& database = run.params.database;
    const auto bird = readWord(birdModes, scheme.bird);
    std::optional<BirdGroup> group;
    if (usesBirdGroup(bird))
        group = readBirdGroup(database, scheme.name);
    // Stands before the award test, so the season rows of a best-bird scheme are cleared even when
    // its award is not "Points".
    if (isBestBirdKind(bird)) {
        clearBestBirds(database, scheme.name);
        held.hold(database, bestBirdTable);
        held.hold(database, bestBirdRingTable);
    }
    if (scheme.awardKind() != Award::Points)
        return;

    // Stands before the basis test, so a scheme whose basis cannot be read keeps no rows from an
    // earlier run.
    deleteRaceRows(database, scheme, races, held);
    const auto basis = readWord(pointBases, scheme.pointBasis);
    if (!basis)
        return;   // an unfinished definition scores nothing
    SchemeFilter filter(database, scheme, group);
    PointLists lists(database, scheme.name);
    store::Table schemeRaces(database, "SchemeRaces");
    schemeRaces.open();
    const SchemeSetUp setUp{scheme, *basis, bird, filter, lists, held};
    for (const RunRace& r : races)
        if (raceCounts(scheme, r, schemeRaces))
            namingSchemeAndRace(scheme.name, r.name, [&] { countRace(run, setUp, r.name, scoringPlaces); });
}

}

void pointsSchemePass(EngineRun& run)
{
    const std::vector<RunRace> races = runRaces(run);
    const ScoringPlaces scoringPlaces(run.params.database, run.params.racePlacesVar, run.params.schemeRacePlacesVar);
    // Held for this pass only, so a pass run by itself leaves nothing open behind it.
    HeldTables held;
    for (const SchemeRow& scheme : run.schemes) {
        // An unreadable award equals none of these three and goes on to `countScheme`, which stops
        // at its own award test.
        const auto award = scheme.awardKind();
        if (award == Award::Inter1 || award == Award::Inter2 || award == Award::Inter3)
            continue;
        countScheme(run, scheme, races, scoringPlaces, held);
    }
}

}
