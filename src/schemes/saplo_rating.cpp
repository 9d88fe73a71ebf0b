/*
 * Rates members by how far their five fastest birds in a race lie behind the winner, and stores
 * the rating for each Saplo scheme and race. saploPass picks the schemes and reads the member
 * list, rateRace reads one race's birds and writes the rows, and saploRatings and saploRating do
 * the arithmetic without touching a table.
 */
#include "saplo_rating.h"

#include "engine_errors.h"
#include "member_points.h"
#include "race/failed_to_ring_out.h"
#include "store/table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace schemes {

namespace {

bool counts(const CompetitionBird& b) { return !race::isFailedToRingOut(b.letters) && b.velocity > 0; }

struct Member {
    std::string memNo, name;
};

std::vector<Member> registeredMembers(const std::string& database)
{
    store::Table members(database, "MembersList1");
    members.open();
    std::vector<Member> out;
    for (members.first(); !members.eof(); members.next())
        out.push_back({members.asString("MemNo"), members.asString("MemberName")});
    return out;
}

void rateRace(EngineRun& run, const SchemeRow& scheme, const std::string& raceName, const std::vector<Member>& members)
{
    const std::string& database = run.params.database;
    const auto ratings =
        saploRatings(readCompetitionBirds(database, raceName, run.params.level, WalkOrder::Velocity));
    MemberPointsRows rows(database, scheme.name, raceName);
    // One unit covers a race's rows for one scheme, so they are committed together after the last
    // member.
    store::Transaction unit(rows.table());
    // The registered members lead the loop, so a rating for a number that is not in the list is
    // dropped.
    for (const Member& m : members) {
        const auto found = ratings.find(m.memNo);
        if (found == ratings.end())
            continue;
        RaceBird who;
        who.memNo = m.memNo;
        who.memberName = m.name;
        // The row has to be there before the rating is set, since setUniRates names no member
        // itself.
        rows.ensure(who, false);
        rows.setUniRates(found->second);
    }
    unit.commit();
}

}

// With a winner at 1200 and birds at 1190, 1180, 1170, 1160 and 1150 the mean is 1170, and 30 x 60
// / 1000 gives 1.8. A smaller rating is better; 0 means all five matched the winner.
std::optional<double> saploRating(double winnerVelocity, const std::vector<double>& fastestFirst)
{
    if (fastestFirst.size() < saploBirds)
        return std::nullopt;
    const double mean = std::accumulate(fastestFirst.begin(), fastestFirst.begin() + saploBirds, 0.0) / saploBirds;
    return std::round((winnerVelocity - mean) * 60 / 1000 * 1000) / 1000;
}

std::map<std::string, double> saploRatings(const std::vector<CompetitionBird>& byVelocity)
{
    std::map<std::string, double> out;
    // The first counting bird is the winner only because the input comes fastest first; the same
    // order makes the first five velocities of a member its best.
    const auto winner = std::find_if(byVelocity.begin(), byVelocity.end(), counts);
    if (winner == byVelocity.end())
        return out;
    std::map<std::string, std::vector<double>> velocities;   // fastest first: the walk's order
    for (const CompetitionBird& b : byVelocity)
        if (counts(b))
            velocities[b.memNo].push_back(b.velocity);
    for (const auto& [memNo, fastestFirst] : velocities)
        if (const auto rating = saploRating(winner->velocity, fastestFirst))
            out.emplace(memNo, *rating);
    return out;
}

void saploPass(EngineRun& run)
{
    std::vector<Member> members;
    bool read = false;
    for (const SchemeRow& scheme : run.schemes) {
        if (scheme.awardKind() != Award::Saplo)
            continue;
        // The member list is read at the first Saplo scheme and shared by the later ones, so a run
        // without such a scheme never opens it.
        if (!read) {
            members = registeredMembers(run.params.database);
            read = true;
        }
        for (const std::string& raceName : run.races)
            namingSchemeAndRace(scheme.name, raceName, [&] { rateRace(run, scheme, raceName, members); });
    }
}

}
