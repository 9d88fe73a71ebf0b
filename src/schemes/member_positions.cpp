/*
 * Scores the birds of a selected-member scheme from the positions stored in the member race list
 * rather than in the race file. Under most bases memberBird takes the member's best position,
 * compares it with the scoring places and sets his points or average; bird instead takes each
 * bird's own position and adds to the member's total, or passes the bird on to the best-bird
 * record. Two cursors on the same list serve the two kinds of lookup, one through an index and one
 * through the full key. Scheme, race, filter and result rows all come from the shared SchemeRace.
 */
#include "member_positions.h"

#include "bird_averages.h"
#include "member_race_lists.h"

namespace schemes {

SchemeMemberPositions::SchemeMemberPositions(const std::string& database, SchemeRace& work)
    : m_work(work), m_byMember(database, memberRaceListTable), m_byBird(database, memberRaceListTable),
      m_members(database, "SchemeMembers")
{
    m_byMember.setIndexName("SMemDex");
    m_byMember.open();
    m_byBird.open();
    m_members.open();
}

std::optional<std::int64_t> SchemeMemberPositions::memberPosition(const std::string& memNo)
{
    // A member found to have no position is remembered too, so his remaining birds cost no further
    // lookup.
    if (memNo == m_lastMember)
        return m_lastPosition;
    m_lastMember = memNo;
    m_lastPosition.reset();
    // The key stops at the member, and the index puts his best position first, so the row found
    // carries the lowest number.
    if (m_byMember.findKey({m_work.scheme.name, m_work.race, memNo}) && !m_byMember.isNull("Position"))
        m_lastPosition = m_byMember.asInteger("Position");
    return m_lastPosition;
}

void SchemeMemberPositions::memberBird(const std::vector<RaceBird>& birds, const MemberRun& member, std::size_t at,
                                       std::int64_t birdCount)
{
    SchemeRace& w = m_work;
    const RaceBird& b = birds[member[at]];
    const auto position = memberPosition(b.memNo);
    if (!position)
        return;
    if (*position > w.places) {
        // Outside the scoring places a member can still earn an average, but no points. The
        // two-bird average is worked out once, at his first bird, because it already covers his
        // whole run.
        if (w.oneBirdAverage() && birdCount == 1)
            w.writeOneBirdFigures(b);
        else if (w.basis == PointBasis::FirstA && at == 0)
            twoBirdAverage(birds, member);
        return;
    }
    // The nomination is tested only while the member has no row. Once one nominated bird has begun
    // it, his other birds pass and set the same points again.
    if (!w.rows.find(b.memNo)) {
        if (w.filter.nomination() && !w.filter.carries(b))
            return;
        w.rows.ensure(b);
    }
    // Every bird of the member sees the same position: his best bird sets the points.
    switch (w.basis) {
    case PointBasis::Second:
        w.rows.setPoints(w.placePoints(*position) + w.lists.second(positionGroup(*position)).value_or(0));
        break;
    case PointBasis::Spes2:
        if (const auto points = w.lists.special(*position))
            w.rows.setPoints(*points);
        break;
    case PointBasis::Spes1B:
        // A member with two or more birds gets his row from the step above but no points here.
        if (const auto points = w.lists.special(*position); points && birdCount == 1)
            w.rows.setPoints(*points);
        break;
    case PointBasis::FirstN:
        if (!w.oneBirdAverage())
            w.rows.setPoints(w.placePoints(*position));
        else if (birdCount == 1)
            w.writeOneBirdFigures(b);
        break;
    default: break;
    }
}

void SchemeMemberPositions::twoBirdAverage(const std::vector<RaceBird>& birds, const MemberRun& member)
{
    SchemeRace& w = m_work;
    const bool anyBird = w.scheme.bird.empty();
    if (!anyBird && !w.filter.nomination())
        return;
    std::vector<double> velocities;
    // A scheme without a bird filter takes every velocity of the member; otherwise only his
    // nominated birds count.
    for (std::size_t i : member)
        if (anyBird || w.filter.carries(birds[i]))
            velocities.push_back(birds[i].velocity);
    const double mean = twoBirdMean(velocities);
    // A mean of 0 or less begins no row.
    if (mean <= 0)
        return;
    w.rows.ensure(birds[member.front()]);
    w.rows.setUniRates(mean);
}

void SchemeMemberPositions::bird(const RaceBird& b)
{
    SchemeRace& w = m_work;
    if (!m_byBird.findKey({w.scheme.name, w.race, b.memNo, b.letters, b.year, b.ringNo}) ||
        m_byBird.isNull("Position"))
        return;
    const std::int64_t position = m_byBird.asInteger("Position");
    if (position > w.places)
        return;
    // A best-bird scheme records the bird itself, so neither the member list nor the points rows
    // are consulted.
    if (w.best) {
        if (w.filter.inGroup(b))
            w.best->record(b, position, w.places, w.pigeons);
        return;
    }
    if (!listed(b.memNo))
        return;
    w.rows.ensure(b);
    // Adds rather than sets, since here several birds of one member may score in the same race.
    w.rows.addPoints(w.placePoints(position));
}

bool SchemeMemberPositions::listed(const std::string& memNo) { return m_members.findKey({m_work.scheme.name, memNo}); }

}
