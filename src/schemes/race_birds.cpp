#include "race_birds.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "race/positions.h"

namespace schemes {

bool RaceBird::takesPart() const { return !race::isFailedToRingOut(letters) && velocity != 0; }

std::vector<RaceBird> readRaceBirds(store::Table& raceFile, const std::string& raceName, WalkOrder order,
                                    const RaceBirdRead& read)
{
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(raceName);
    raceFile.setIndexName(order == WalkOrder::Member ? names.member : names.velocity);
    const std::string nomField = race::levelField(read.level, "Nom");
    std::vector<RaceBird> birds;
    raceFile.first();
    while (!raceFile.eof()) {
        RaceBird b;
        b.memNo = raceFile.asString("MemNo");
        if (b.memNo.empty()) {
            raceFile.deleteRow();
            continue;
        }
        b.mark = raceFile.bookmark();
        b.memberName = raceFile.asString("MemberName");
        b.letters = raceFile.asString("Letters");
        b.year = raceFile.asString("Year");
        b.ringNo = raceFile.asString("RingNo");
        b.orgName = raceFile.asString("OrgName");
        b.birdSex = raceFile.asString("BirdSex");
        b.birdColour = raceFile.asString("BirdColour");
        b.levelNom = raceFile.asString(nomField);
        if (!read.groupField.empty())
            b.groupValue = raceFile.asString(read.groupField);
        b.velocity = raceFile.asFloat("Velocity");
        b.distance = raceFile.asFloat("Distance");
        b.position =
            raceFile.isNull("SpesPosition") ? race::excludedPosition : raceFile.asInteger("SpesPosition");
        birds.push_back(std::move(b));
        raceFile.next();
    }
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
