/*
 * Keeps running totals per bird in two tables that differ only in whether the member name is part
 * of the key. Points are worked out once per placing and added to both. Because record adds to
 * whatever is stored, a scheme's rows have to be cleared before its races are counted again, or
 * they would count twice.
 */
#include "best_birds.h"

#include "calculation_run.h"
#include "member_points.h"
#include "store/field_values.h"

namespace schemes {

void clearBestBirds(const std::string& database, const std::string& schemeName)
{
    for (const char* name : {bestBirdTable, bestBirdRingTable}) {
        store::Table table(database, name);
        table.open();
        store::Transaction unit(table);
        // The key holds only the scheme name, so each search finds some remaining row of the
        // scheme, and the loop ends when none is left.
        while (table.findKey({schemeName}))
            table.deleteRow();
        unit.commit();
    }
}

// With 10 places and 200 birds, third place earns 10 - 2 * 200 / 100 = 6 under the falling rule,
// and sixth place reaches 0 and earns nothing. Under the other rule third place earns 10 - 3 + 1 =
// 8.
std::optional<std::int64_t> bestBirdPoints(const SchemeRow& scheme, std::int64_t position, std::int64_t places,
                                           std::int64_t racePigeons)
{
    const bool falling = scheme.placeRule() == PlaceVar::TwentyFivePercent &&
                         readWord(birdModes, scheme.bird) == BirdMode::Best;
    if (!falling)
        return places - position + 1;
    const double v =
        static_cast<double>(places) - static_cast<double>(position - 1) * static_cast<double>(racePigeons) / 100;
    if (v <= 0)
        return std::nullopt;
    return storedWhole(v);
}

// The scheme is held by reference and must outlive this object. Both tables stay open between
// calls to record.
BestBirds::BestBirds(const std::string& database, const SchemeRow& scheme)
    : m_scheme(scheme), m_byMember(database, bestBirdTable), m_byRing(database, bestBirdRingTable)
{
    m_byMember.open();
    m_byRing.open();
}

void BestBirds::record(const RaceBird& bird, std::int64_t position, std::int64_t places, std::int64_t racePigeons)
{
    const auto earned = bestBirdPoints(m_scheme, position, places, racePigeons);
    upsert(m_byMember, {m_scheme.name, bird.memberName, bird.letters, bird.year, bird.ringNo}, bird, earned);
    upsert(m_byRing, {m_scheme.name, bird.letters, bird.year, bird.ringNo}, bird, earned);
}

void BestBirds::upsert(store::Table& table, const std::vector<store::Value>& key, const RaceBird& bird,
                       std::optional<std::int64_t> earned)
{
    if (table.findKey(key)) {
        table.edit();
        // An empty count or total is taken as 0. A bird that earned nothing is still counted, with
        // its points untouched.
        table.setInteger("ScoreNo", (table.isNull("ScoreNo") ? 0 : table.asInteger("ScoreNo")) + 1);
        if (earned)
            table.setInteger("Points", (table.isNull("Points") ? 0 : table.asInteger("Points")) + *earned);
    } else {
        table.append();
        table.setString("SchemeName", m_scheme.name);
        // Written only on a new row, so a ring flown for several members keeps the first member's
        // name in the ring table.
        table.setString("MemberName", bird.memberName);
        table.setString("Letters", bird.letters);
        table.setString("Year", bird.year);
        table.setString("RingNo", bird.ringNo);
        table.setString("Organisation", store::cutText(bird.orgName, bestBirdOrganisationWidth));
        table.setInteger("ScoreNo", 1);
        if (earned)
            table.setInteger("Points", *earned);
    }
    // Runs while the edit or append begun above is still open; the post below completes either.
    table.setString("Sex", bird.birdSex);
    table.setString("Colour", bird.birdColour);
    table.post();
}

}
