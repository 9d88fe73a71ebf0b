/*
 * Reads a whole race file into plain bird records, so that the competitions can walk them in
 * memory. The level chooses which nomination and position columns are read, and the walk order
 * chooses the index.
 */
#include "competition_birds.h"

#include "catalogue/race_file.h"
#include "race/level_passes.h"
#include "store/table.h"

namespace schemes {

namespace {

// Asks for null first, so that an empty field stays distinct from a stored 0.
std::optional<std::int64_t> optionalInteger(const store::Table& t, const std::string& field)
{
    if (t.isNull(field))
        return std::nullopt;
    return t.asInteger(field);
}

}

std::vector<CompetitionBird> readCompetitionBirds(const std::string& database, const std::string& raceName,
                                                  race::Level level, WalkOrder order)
{
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(raceName);
    const race::LevelFieldSet fields = race::levelFieldSet(level);
    const std::string nomField = race::levelField(level, "Nom");
    store::Table raceFile(database, raceName);
    // The index alone decides the row order, and memberGroups relies on it, since it joins only
    // neighbouring rows of one `MemNo`.
    raceFile.setIndexName(order == WalkOrder::Member ? names.member : names.velocity);
    raceFile.open();
    std::vector<CompetitionBird> birds;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        CompetitionBird b;
        b.memNo = raceFile.asString("MemNo");
        b.memberName = raceFile.asString("MemberName");
        b.letters = raceFile.asString("Letters");
        b.year = raceFile.asString("Year");
        b.birdSex = raceFile.asString("BirdSex");
        b.clubName = raceFile.asString("ClubName");
        b.levelNom = raceFile.asString(nomField);
        b.velocity = raceFile.asFloat("Velocity");
        b.distance = raceFile.asFloat("Distance");
        b.position = optionalInteger(raceFile, "Position");
        b.levelPosition = optionalInteger(raceFile, fields.position);
        // The counts fall back to 0 when empty, while the two positions above stay empty so that
        // placed() can refuse the row.
        b.clubPigeons = optionalInteger(raceFile, "ClubPigeons").value_or(0);
        b.birdsShipped = optionalInteger(raceFile, "BirdsShipped").value_or(0);
        birds.push_back(std::move(b));
    }
    return birds;
}

}
