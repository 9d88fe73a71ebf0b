/*
 * Loads a race file into memory as plain bird records and groups them by member, so that a scheme
 * can score a race without going back to the table for each bird. readRaceBirds does the reading
 * and also removes rows that lack a member number. memberRuns works on the returned vector alone,
 * and its indexes hold only while that vector keeps its order. racePigeons is a separate lookup of
 * one stored count.
 */
#include "race_birds.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "race/positions.h"
#include "store/column_walk.h"

namespace schemes {

bool RaceBird::takesPart() const { return !race::isFailedToRingOut(letters) && velocity != 0; }

std::vector<RaceBird> readRaceBirds(store::Table& raceFile, const std::string& raceName, WalkOrder order,
                                    const RaceBirdRead& read)
{
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(raceName);
    const std::string& index = order == WalkOrder::Member ? names.member : names.velocity;
    raceFile.setIndexName(index);
    // Only the fields a scheme looks at: the walk runs once per scheme and race.
    enum Field : std::size_t {
        // These values index the columns in `fields`, so both lists must keep the same order.
        // Group stays last because its column is added only when a group field is asked for.
        MemNo, MemberName, Letters, Year, RingNo, OrgName, BirdSex, BirdColour, LevelNom, Velocity, Distance,
        Position, Group
    };
    std::vector<std::string> fields{"MemNo",      "MemberName", "Letters", "Year",
                                    "RingNo",     "OrgName",    "BirdSex", "BirdColour",
                                    race::levelField(read.level, "Nom"), "Velocity", "Distance", "SpesPosition"};
    if (!read.groupField.empty())
        fields.push_back(read.groupField);
    std::vector<RaceBird> birds;
    // Rows to delete are only noted here; the deleting waits until the block below has ended the
    // walk, so no row disappears under it.
    std::vector<store::Bookmark> withoutMember;
    {
        store::ColumnWalk walk(raceFile.database(), raceFile.tableName(), index, fields);
        for (walk.first(); !walk.eof(); walk.next()) {
            RaceBird b;
            b.memNo = walk.asString(MemNo);
            if (b.memNo.empty()) {
                withoutMember.push_back(walk.bookmark());
                continue;
            }
            b.mark = walk.bookmark();
            b.memberName = walk.asString(MemberName);
            b.letters = walk.asString(Letters);
            b.year = walk.asString(Year);
            b.ringNo = walk.asString(RingNo);
            b.orgName = walk.asString(OrgName);
            b.birdSex = walk.asString(BirdSex);
            b.birdColour = walk.asString(BirdColour);
            b.levelNom = walk.asString(LevelNom);
            if (!read.groupField.empty())
                b.groupValue = walk.asString(Group);
            b.velocity = walk.asFloat(Velocity);
            b.distance = walk.asFloat(Distance);
            b.position = walk.isNull(Position) ? race::excludedPosition : walk.asInteger(Position);
            birds.push_back(std::move(b));
        }
    }
    for (const store::Bookmark& mark : withoutMember)
        if (raceFile.gotoBookmark(mark))
            raceFile.deleteRow();
    return birds;
}

std::int64_t racePigeons(const std::string& database, const std::string& raceName, race::Level level)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    raceFile.first();
    const std::string field = race::levelFieldSet(level).pigeons;
    return raceFile.hasRow() && !raceFile.isNull(field) ? raceFile.asInteger(field) : 0;
}

// Needs the birds in member order, since a run is closed as soon as another member's bird takes
// part. With members A, A, A, B, where the second bird has no velocity, the runs are {0, 2} and
// {3}.
std::vector<MemberRun> memberRuns(const std::vector<RaceBird>& birds)
{
    std::vector<MemberRun> runs;
    for (std::size_t i = 0; i < birds.size(); ++i) {
        if (!birds[i].takesPart())
            continue;
        if (runs.empty() || birds[runs.back().front()].memNo != birds[i].memNo)
            runs.emplace_back();
        runs.back().push_back(i);
    }
    return runs;
}

}
