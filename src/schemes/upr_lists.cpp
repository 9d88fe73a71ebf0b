/*
 * Builds the season list of one category from the stored points rows. eachMember gathers a
 * member's rows best first, countRows chooses the ones that count and addListRow writes their
 * totals. A category with two parts keeps the first part's results in memory and joins them to the
 * second by member number. Numbering comes last, because the order is read back from an index over
 * the finished list.
 */
#include "upr_lists.h"

#include "calculation_run.h"
#include "scheme_register.h"
#include "store/errors.h"
#include "store/table.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace schemes {

namespace {

// The caption is cut to this many characters for the list: "Old Bird Middle Distance" is stored as
// "Old Bird Middle".
constexpr std::size_t subNameWidth = 15;

// Holds just the columns the sums need and is not the UprRow of upr_competitions.h.
struct UprRow {
    double rating = 0, distance = 0;
    std::int64_t nominations = 0;
};

struct MemberRows {
    std::string memNo, name, club, sex;
    std::vector<UprRow> rows;   // best first for the award
};

// What a member's counted races of one part add up to.
struct PartSum {
    double rating = 0, distance = 0;
    std::int64_t races = 0, nominations = 0;
};

// Made a string so that the text is compared and not the pointers.
bool isTeam(const UprCategory& category)
{
    return std::string(category.award) == "Team";
}

// The figure the minimum is held against: distances 300, 400 and 500 measure 1200 as a total and
// 400 as an average. No races measure 0, which avoids a division by zero.
double measure(const PartSum& sum, const UprPart& part)
{
    if (part.totalMinimum || sum.races == 0)
        return part.totalMinimum ? sum.distance : 0;
    return sum.distance / static_cast<double>(sum.races);
}

// The first `races` rows; while they fall short of the minimum the shortest of
// them gives way to the next row. Nothing when the rows end first.
std::optional<PartSum> countRows(const std::vector<UprRow>& rows, const UprPart& part)
{
    // For three races and a total of 966, distances 300, 310, 320 and 400 in rating order start at
    // 930. The 300 goes, the 400 comes in, and 1030 is enough. With no fourth row the member would
    // not be listed.
    const auto need = static_cast<std::size_t>(part.races);
    if (rows.size() < need)
        return std::nullopt;
    std::vector<UprRow> counted(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(need));
    std::size_t next = need;
    // The sums are made afresh each round, and each round that fails uses up one more row, so the
    // loop ends.
    for (;;) {
        PartSum sum;
        for (const UprRow& row : counted) {
            sum.rating += row.rating;
            sum.distance += row.distance;
            sum.nominations += row.nominations;
        }
        sum.races = static_cast<std::int64_t>(counted.size());
        if (part.minimum <= 0 || measure(sum, part) >= part.minimum)
            return sum;
        // Nothing is counted when a part asks for 0 races; without this test the erase below would
        // be given the end of an empty vector.
        if (next >= rows.size() || counted.empty())
            return std::nullopt;
        // Among equally short rows the one standing first is dropped.
        const auto shortest = std::min_element(counted.begin(), counted.end(), [](const UprRow& a, const UprRow& b) {
            return a.distance < b.distance;
        });
        counted.erase(shortest);
        counted.push_back(rows[next++]);
    }
}

// Every member's rows of the sub-competition, in `UniDex1` order, handed on one
// member at a time.
template <class Take>
void eachMember(const std::string& database, const std::string& resultName, const char* subName, bool bestHighest,
                Take take)
{
    // A seek and a walk on the index alone: a filter on its leading field would let
    // the engine's queries take another index and sort what remains at every batch.
    store::Table rows(database, pointsTable);
    rows.setIndexName("UniDex1");
    rows.open();
    if (!rows.findKey({resultName, std::string(subName)}))
        return;
    // Takes the place of a filter: the walk stops as soon as the scheme or the sub-competition
    // changes.
    const auto inPart = [&] {
        return !rows.eof() && rows.asString("SchemeName") == resultName && rows.asString("SchemeSubName") == subName;
    };
    while (inPart()) {
        MemberRows member;
        member.memNo = rows.asString("MemNo");
        member.name = rows.asString("MemberName");
        member.club = rows.asString("OrgName");
        member.sex = rows.asString("BirdSex");
        // Leaves the table on the next member's first row, so the outer loop does not advance it.
        // A member's rows must stand together in the index, or he would be handed on twice.
        for (; inPart() && rows.asString("MemNo") == member.memNo; rows.next())
            member.rows.push_back({rows.asFloat("UniRates"), rows.asFloat("Distance"), rows.asInteger("NomNumber")});
        // The index is taken to give a member's highest rating first, as team scores need; for
        // loft and ace the lowest is best, so the rows are turned round.
        if (!bestHighest)
            std::reverse(member.rows.begin(), member.rows.end());
        take(member);
    }
}

// Team scores add up over the races, the percentages of loft and ace are averaged: 2, 4 and 6 give
// 12 for a team and 4 otherwise.
double ratingOf(const PartSum& sum, bool team)
{
    if (team)
        return sum.rating;
    return sum.races == 0 ? 0 : sum.rating / static_cast<double>(sum.races);
}

// Without a nominations value the field is not set at all, which differs from writing 0.
void addListRow(store::Table& list, const MemberRows& member, const std::string& resultName,
                const UprCategory& category, double rating, std::int64_t races, double distance,
                std::optional<std::int64_t> nominations)
{
    list.append();
    list.setString("MemNo", member.memNo);
    list.setString("MemberName", member.name);
    list.setString("SchemeName", resultName);
    list.setString("SchemeSubName", std::string(category.caption).substr(0, subNameWidth));
    list.setString("OrgName", member.club);
    list.setString("BirdSex", member.sex);
    list.setInteger("RaceNumber", races);
    list.setInteger("Distance", std::llround(distance));
    list.setFloat("UniRates", rating);
    if (nominations)
        list.setInteger("NomNumber", *nominations);
    list.post();
}

std::int64_t listOnePart(const std::string& database, const std::string& resultName, const UprCategory& category,
                         const std::string& sex, store::Table& list)
{
    const bool team = isTeam(category);
    const bool ace = std::string(category.award) == "Ace";
    const bool loft = std::string(category.award) == "Loft";
    std::int64_t listed = 0;
    // The team flag also tells eachMember which end of the ratings is best.
    eachMember(database, resultName, category.first.subName, team, [&](const MemberRows& member) {
        if (ace && member.sex != sex)
            return;
        const auto sum = countRows(member.rows, category.first);
        if (!sum)
            return;
        // The part built here carries only the choice between total and average, so the list shows
        // the distance in the same form the minimum uses.
        addListRow(list, member, resultName, category, ratingOf(*sum, team), sum->races,
                   measure(*sum, {"", 0, 0, category.first.totalMinimum}),
                   loft ? std::optional<std::int64_t>(sum->nominations) : std::nullopt);
        ++listed;
    });
    return listed;
}

// Both parts complete: ratings, races and (loft) nominations added, the distance
// averaged over every counted race; the loft's nominations shown as 100 less them.
std::int64_t listTwoParts(const std::string& database, const std::string& resultName, const UprCategory& category,
                          store::Table& list)
{
    const bool team = isTeam(category);
    // Holds copies, since the first walk is over before the second begins. Members who fail the
    // first part are absent and so drop out of the second.
    std::map<std::string, std::pair<MemberRows, PartSum>> firsts;
    eachMember(database, resultName, category.first.subName, team, [&](const MemberRows& member) {
        if (const auto sum = countRows(member.rows, category.first))
            firsts.emplace(member.memNo, std::make_pair(member, *sum));
    });
    std::int64_t listed = 0;
    eachMember(database, resultName, category.second->subName, team, [&](const MemberRows& member) {
        const auto found = firsts.find(member.memNo);
        const auto second = countRows(member.rows, *category.second);
        if (found == firsts.end() || !second)
            return;
        const auto& [first, a] = found->second;
        const std::int64_t races = a.races + second->races;
        // Loft averages of 4 and 6 give a rating of 10. Three races totalling 1500 and two
        // totalling 1600 give 3100 / 5 = 620, not the mean of the two averages, and 6 and 4
        // nominations are shown as 90.
        addListRow(list, first, resultName, category, ratingOf(a, team) + ratingOf(*second, team), races,
                   (a.distance + second->distance) / static_cast<double>(races),
                   team ? std::nullopt : std::optional<std::int64_t>(100 - (a.nominations + second->nominations)));
        ++listed;
    });
    return listed;
}

// Reopened on the index that puts the best rating first for the award. Equal ratings still get
// different numbers, in the order the index gives them.
void numberList(store::Table& list, bool highestFirst)
{
    list.close();
    list.setIndexName(highestFirst ? "SPUniDex" : "SUniDex");
    list.open();
    std::int64_t position = 0;
    for (list.first(); !list.eof(); list.next()) {
        list.edit();
        list.setInteger("Position", ++position);
        list.post();
    }
}

}

// Both texts are needed, since "Young Bird" exists under all three awards. The caption must be the
// full one, not the shortened form in the list. The result points into a constant table and stays
// valid.
const UprCategory* findUprCategory(const std::string& award, const std::string& caption)
{
    for (const UprCategory& category : uprCategories)
        if (award == category.award && caption == category.caption)
            return &category;
    return nullptr;
}

std::int64_t buildUprList(const std::string& database, const std::string& schemeName, const UprCategory& category,
                          const std::string& sex)
{
    try {
        const std::string resultName = resultSchemeName(schemeName);
        store::Table list(database, uprListTable);
        // The old list is emptied before the unit begins, so the unit covers the new rows and
        // their numbers.
        list.emptyTable();
        list.open();
        store::Transaction unit(list);
        const std::int64_t listed = category.second ? listTwoParts(database, resultName, category, list)
                                                    : listOnePart(database, resultName, category, sex, list);
        // Inside the same unit, so that no list is committed without its positions.
        numberList(list, isTeam(category));
        unit.commit();
        return listed;
    } catch (const std::exception& error) {
        throw store::EngineError(schemeName + ": " + error.what());
    }
}

}
