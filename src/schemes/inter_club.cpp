/*
 * Scores clubs against each other in the normal races of a run, for the schemes with one of the
 * three inter-club awards. For each race the pass reads the pigeon count and the birds by velocity
 * once, then lets interClubScores work out the rows of each scheme from them. A scheme's old rows
 * for the race are replaced by the new ones in one transaction. Clubs without a pigeon count do
 * not stop the run; a single note about them is added at the end.
 */
#include "inter_club.h"

#include "engine_errors.h"
#include "member_points.h"
#include "race/settled_races.h"
#include "run_races.h"
#include "scoring_places.h"
#include "store/table.h"

#include <algorithm>
#include <map>
#include <utility>

namespace schemes {

namespace {

// A scheme without an award kind compares unequal to all three and is refused. The pass relies on
// this when it dereferences awardKind() without a check.
bool isInterClub(const SchemeRow& scheme)
{
    const auto award = scheme.awardKind();
    return award == Award::Inter1 || award == Award::Inter2 || award == Award::Inter3;
}

// Only the two percentages this competition knows; anything else gives none.
std::optional<std::int64_t> percentagePlaces(const SchemeRow& scheme, std::int64_t birds)
{
    // A missing place rule is read as `Odd` and so ends in the default branch. The division drops
    // the remainder: 20 percent of 57 birds is 1140 / 100, which gives 11 places.
    switch (scheme.placeRule().value_or(PlaceVar::Odd)) {
    case PlaceVar::TwentyPercent: return birds * 20 / 100;
    case PlaceVar::TenPercent: return birds * 10 / 100;
    default: return std::nullopt;
    }
}

std::int64_t programmePigeons(const std::string& database, const std::string& raceName)
{
    store::Table programme(database, race::raceProgrammeTable);
    programme.open();
    // A race not in the programme and an empty count both read as 0. The scaling in scaleAndRank
    // then brings every sum to 0, and an Inter3 scheme gets no rows.
    if (!programme.findKey({raceName}) || programme.isNull("Pigeons"))
        return 0;
    return programme.asInteger("Pigeons");
}

struct MemberClubs {
    std::int64_t count = 0;
    std::string firstName;
};

// An empty table gives a count of 0 and an empty name; the pass stops on that count before it uses
// the name.
MemberClubs memberClubs(const std::string& database)
{
    store::Table clubs(database, "Clubs");
    clubs.open();
    MemberClubs out{clubs.recordCount(), {}};
    clubs.first();
    if (clubs.hasRow())
        out.firstName = clubs.asString("OrgName");
    return out;
}

struct ClubSum {
    std::string club;
    std::int64_t pigeons = 0;
    std::int64_t points = 0;
};

// Used for Inter3 only. Weighs each club's sum by the birds it sent, so that a small club can
// compete with a large one, then replaces the sums by ranks.
void scaleAndRank(const InterClubRace& race, std::vector<ClubSum>& sums, InterClubScores& out)
{
    // By name first: the clubs with no birds are listed in the order the note picks from.
    std::sort(sums.begin(), sums.end(), [](const ClubSum& a, const ClubSum& b) { return a.club < b.club; });
    for (ClubSum& s : sums) {
        if (s.pigeons <= 0) {
            // Avoids a division by zero; the club stays in the ranking and is listed for the note.
            s.pigeons = 1;
            out.nilClubs.push_back(s.club);
        }
        // Multiplies first, so that the whole-number division loses little: 30 points in a race of
        // 200 birds with 40 from the club give 6000 / 40 = 150.
        s.points = s.points * race.birds / s.pigeons;
    }
    std::stable_sort(sums.begin(), sums.end(), [](const ClubSum& a, const ClubSum& b) {
        return a.points != b.points ? a.points > b.points : a.club < b.club;
    });
    // The best club gets the number of scoring clubs, and each following club gets one less: three
    // clubs get 3, 2 and 1. These ranks are what is written as points, not the scaled sums. A club
    // whose sum fell to 0 gets no row.
    auto rank = static_cast<std::int64_t>(sums.size());
    for (const ClubSum& s : sums) {
        if (s.points != 0)
            out.rows.push_back({s.club, rank, race.memNoPrefix + std::to_string(rank)});
        --rank;
    }
}

// The club's row of the scheme and race, found on "RacClubDex" or appended.
void writeClubRow(store::Table& rows, const std::string& schemeName, const std::string& raceName,
                  const ClubPoints& c)
{
    // Needs "RacClubDex" set on the table by the caller, as the key is scheme, race and club. A
    // row found there keeps its `MemNo` and only has its points replaced.
    if (rows.findKey({schemeName, raceName, c.club})) {
        rows.edit();
    } else {
        rows.append();
        rows.setString("SchemeName", schemeName);
        rows.setString("RaceName", raceName);
        rows.setString("OrgName", c.club);
        rows.setString("SchemeSubName", c.club);
        rows.setString("MemNo", c.memNo);
    }
    rows.setInteger("Points", c.points);
    rows.post();
}

}

std::string nilPigeonsNote(const std::string& club, const std::string& race)
{
    return "Club " + club + " in Race " + race +
           " has NIL number of Pigeons. Please correct and then Recalculate Schemes again";
}

InterClubScores interClubScores(const InterClubRace& race, const std::vector<CompetitionBird>& byVelocity)
{
    InterClubScores out;
    std::vector<ClubSum> sums;
    std::map<std::string, std::size_t> at;
    // The points for the next new club under Inter1: with five member clubs, the first club to
    // score gets 5, the second 4.
    std::int64_t clubsLeft = race.clubs;
    for (const CompetitionBird& b : byVelocity) {
        if (!b.placed())
            continue;
        // With 10 places the winner gets 10 points, the tenth bird 1 and the eleventh 0, which
        // ends its part in the scoring.
        const std::int64_t points = race.places - *b.position + 1;
        if (points <= 0)
            continue;
        // Further birds of a club only add to its sum, which Inter3 alone uses. As the birds come
        // by velocity, Inter1 and Inter2 thus score a club by its fastest placed bird.
        if (const auto found = at.find(b.clubName); found != at.end()) {
            sums[found->second].points += points;
            continue;
        }
        at.emplace(b.clubName, sums.size());
        sums.push_back({b.clubName, b.clubPigeons, points});
        if (race.award == Award::Inter1)
            out.rows.push_back({b.clubName, clubsLeft, {}});
        else if (race.award == Award::Inter2)
            out.rows.push_back({b.clubName, points, {}});
        --clubsLeft;
    }
    if (race.award == Award::Inter3)
        scaleAndRank(race, sums, out);
    return out;
}

void interClubPass(EngineRun& run)
{
    const std::string& database = run.params.database;
    std::vector<const SchemeRow*> schemes;
    for (const SchemeRow& s : run.schemes)
        if (isInterClub(s))
            schemes.push_back(&s);
    // Leaves before the clubs are read, so a run without inter-club schemes never gets the note
    // about missing clubs.
    if (schemes.empty())
        return;
    const MemberClubs clubs = memberClubs(database);
    if (clubs.count == 0) {
        run.notes.push_back(noClubsNote);
        return;
    }
    const ScoringPlaces scoringPlaces(database, run.params.racePlacesVar, run.params.schemeRacePlacesVar);
    const std::string prefix = clubs.firstName.substr(0, 2);
    // The note names the last club and race in scheme, then race order.
    std::optional<std::pair<std::pair<std::size_t, std::size_t>, std::string>> nilNote;
    const std::vector<RunRace> races = runRaces(run);
    // Races form the outer loop so that each race file is read once for all schemes.
    for (std::size_t ri = 0; ri < races.size(); ++ri) {
        const RunRace& r = races[ri];
        if (!isNormalRace(r))
            continue;
        const std::int64_t birds = programmePigeons(database, r.name);
        const auto byVelocity = readCompetitionBirds(database, r.name, run.params.level, WalkOrder::Velocity);
        for (std::size_t si = 0; si < schemes.size(); ++si) {
            const SchemeRow* scheme = schemes[si];
            namingSchemeAndRace(scheme->name, r.name, [&] {
                const InterClubRace race{*scheme->awardKind(),
                                         scoringPlaces(*scheme, r.name, percentagePlaces(*scheme, birds)), birds,
                                         clubs.count, prefix};
                const InterClubScores scores = interClubScores(race, byVelocity);
                MemberPointsRows old(database, scheme->name, r.name);
                store::Table& rows = old.table();
                // Covers the deletion and the new rows together, so the old rows are not given up
                // before the new ones are complete.
                store::Transaction unit(rows);
                old.deleteRaceRows();
                rows.setIndexName("RacClubDex");
                for (const ClubPoints& c : scores.rows)
                    writeClubRow(rows, resultSchemeName(scheme->name), r.name, c);
                unit.commit();
                const std::pair<std::size_t, std::size_t> at{si, ri};
                // The loops go race by race, but the note goes by scheme first, so the pairs are
                // compared. Scheme 1 in race 0 is met before scheme 0 in race 3, yet its pair (1,
                // 0) is the greater and its note stays. Within one race the last club by name is
                // taken.
                if (!scores.nilClubs.empty() && (!nilNote || nilNote->first < at))
                    nilNote.emplace(at, nilPigeonsNote(scores.nilClubs.back(), r.name));
            });
        }
    }
    if (nilNote)
        run.notes.push_back(nilNote->second);
}

}
