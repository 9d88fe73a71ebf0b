/*
 * Fills two work tables that the list reports can show. The best-bird list is a straight copy of
 * the leading rows of a best-bird table. The average list takes two steps: addAverages writes one
 * row per member from sums gathered beforehand, then the table is reopened on another index and
 * numberAverages gives positions against the first ranked row. Each build empties its table first,
 * so a list holds one scheme at a time, and errors leave with the scheme's name in front.
 */
#include "ranked_lists.h"

#include "best_birds.h"
#include "calculation_run.h"
#include "results/to_win.h"
#include "store/errors.h"
#include "store/table.h"

#include <map>
#include <optional>
#include <vector>

namespace schemes {

namespace {

constexpr int listNameWidth = 35;

// Any standard exception is turned into an EngineError, so callers have one type to catch, but the
// original type is lost and only its text remains.
template <class Build>
void namingScheme(const SchemeRow& scheme, Build build)
{
    try {
        build();
    } catch (const std::exception& error) {
        throw store::EngineError(scheme.name + ": " + error.what());
    }
}

void copyField(store::Table& from, store::Table& to, const char* field)
{
    to.setValue(field, from.value(field));
}

struct MemberSums {
    double distance = 0, time = 0;
    std::string club;
};

// Every member's sums over the scheme's rows, in one walk: a search per member
// would cost a seek and a few short reads each.
std::map<std::string, MemberSums> memberSums(const std::string& database, const std::string& resultName)
{
    store::Table rows(database, pointsTable);
    rows.setIndexName("SomDex");
    rows.open();
    std::map<std::string, MemberSums> sums;
    if (!rows.findKey({resultName}))
        return sums;
    // The search lands on the scheme's first row and the loop ends at the first row of another
    // scheme, which relies on SomDex keeping a scheme's rows together.
    for (; !rows.eof() && rows.asString("SchemeName") == resultName; rows.next()) {
        MemberSums& member = sums[rows.asString("MemNo")];
        member.distance += rows.asFloat("Distance");
        // The flying time is read from `NomNumber`; averageToWinMinutes divides by 60 to reach
        // minutes, so the sums count as seconds.
        member.time += static_cast<double>(rows.asInteger("NomNumber"));
        // Each row overwrites the club, so the member's last row in index order decides it.
        member.club = rows.asString("OrgName");
    }
    return sums;
}

// A name already listed with the same average takes the member number, so the
// key MemberName;Points keeps both.
std::string uniqueName(store::Table& list, const std::string& name, double points, const std::string& memNo)
{
    if (!list.findKey({name, points}))
        return name;
    const std::string suffix = " (" + memNo + ")";
    // The name is cut, not the suffix, so the member number stays readable. For member 123 the
    // suffix " (123)" takes 6 of the 35 characters and leaves 29 for the name. A suffix of 35 or
    // more leaves no room for the name.
    const std::size_t room = listNameWidth > static_cast<int>(suffix.size()) ? listNameWidth - suffix.size() : 0;
    return name.substr(0, std::min(room, name.size())) + suffix;
}

void addAverages(const std::string& database, const SchemeRow& scheme, store::Table& list)
{
    const std::string resultName = resultSchemeName(scheme.name);
    store::Table members(database, "SchemeMembers");
    members.setFilter("SchemeName", scheme.name);
    members.open();
    const std::map<std::string, MemberSums> allSums = memberSums(database, resultName);
    bool heading = false;
    for (members.first(); !members.eof(); members.next()) {
        const bool took = members.asString("Part") == "Y";
        // The heading is written once, at the first member who missed a race, and before the sums
        // are looked up, so it appears even when that member has no rows. Its 0 points lie between
        // the positive averages and the negated ones.
        if (!took && !heading) {
            heading = true;
            list.append();
            list.setString("MemberName", missedRaceHeading);
            list.setFloat("Points", 0);
            list.setString("Part", "N");
            list.post();
        }
        const auto found = allSums.find(members.asString("MemNo"));
        if (found == allSums.end())
            continue;
        const MemberSums& sums = found->second;
        // Without flying time there is no average: empty points, after the group.
        std::string name = members.asString("MemberName");
        std::optional<double> points;
        if (sums.time > 0) {
            // Only the average is negated; Distance and Time are stored as summed, so the time to
            // win is worked out alike for both groups.
            points = took ? sums.distance / sums.time : -(sums.distance / sums.time);
            name = uniqueName(list, name, *points, members.asString("MemNo"));
        }
        list.append();
        list.setString("MemberName", name);
        if (points)
            list.setFloat("Points", *points);
        list.setString("Organisation", sums.club);
        list.setFloat("Distance", sums.distance);
        list.setFloat("Time", sums.time);
        list.setString("Part", took ? "Y" : "N");
        list.post();
    }
}

void numberAverages(store::Table& list)
{
    std::int64_t position = 0;
    double leaderDistance = 0, leaderTime = 0;
    for (list.first(); !list.eof(); list.next()) {
        // Neither the heading nor a row without an average uses up a position, and neither can
        // become the leader.
        if (list.isNull("Points") || list.asString("MemberName") == missedRaceHeading)
            continue;
        // The first ranked row in the walk is the leader, and all later rows are measured against
        // its sums. It has points, so its time is above 0 and can be divided by.
        if (position == 0) {
            leaderDistance = list.asFloat("Distance");
            leaderTime = list.asFloat("Time");
        }
        list.edit();
        list.setInteger("Position", ++position);
        list.setString("WinTime", results::toWinText(averageToWinMinutes(
                                      list.asFloat("Distance"), list.asFloat("Time"), leaderDistance, leaderTime)));
        list.post();
    }
}

}

// With a leader at 300000 in 12000 the velocity is 25. A member at 300000 in 12600 needed 12600 -
// 12000 = 600 more, which gives 10 minutes. One at 300000 in 11400 takes the first branch, where
// the subtraction is turned round, and also gives 10 instead of -10.
double averageToWinMinutes(double distance, double time, double leaderDistance, double leaderTime)
{
    const double leaderVelocity = leaderDistance / leaderTime;
    if (time < leaderTime && distance >= leaderDistance)
        return (distance / leaderVelocity - time) / 60.0;
    return (time - distance / leaderVelocity) / 60.0;
}

std::int64_t buildBestBirdList(const std::string& database, const SchemeRow& scheme, std::int64_t count,
                               BestBirdSource source)
{
    std::int64_t listed = 0;
    namingScheme(scheme, [&] {
        // The choice decides both the table and its index, so the two must be changed together.
        // The fields copied below have to exist in either table.
        const bool byMember = source == BestBirdSource::Flyer || scheme.placeVar == "25%";
        store::Table birds(database, byMember ? bestBirdTable : bestBirdRingTable);
        birds.setIndexName(byMember ? "BBestDex" : "BBestDex3");
        birds.setFilter("SchemeName", scheme.name);
        birds.open();
        store::Table list(database, bestBirdListTable);
        list.emptyTable();
        list.open();
        store::Transaction unit(list);
        // A `count` of 0 or less lists nothing, yet the table has been emptied by then.
        for (birds.first(); !birds.eof() && listed < count; birds.next()) {
            list.append();
            list.setInteger("Position", ++listed);
            for (const char* field : {"MemberName", "Letters", "Year", "Sex", "Colour", "RingNo", "Points", "ScoreNo",
                                      "Organisation"})
                copyField(birds, list, field);
            list.post();
        }
        unit.commit();
    });
    return listed;
}

void buildAverageList(const std::string& database, const SchemeRow& scheme)
{
    namingScheme(scheme, [&] {
        store::Table list(database, averageListTable);
        list.emptyTable();
        list.open();
        store::Transaction unit(list);
        addAverages(database, scheme, list);
        // The index changes only after all rows are in, because uniqueName searches by name and
        // points while they are being added. Numbering then needs the ranking order of Best1Dex.
        list.close();
        list.setIndexName("Best1Dex");
        list.open();
        numberAverages(list);
        unit.commit();
    });
}

}
