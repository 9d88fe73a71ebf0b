/*
 * Reads race-file rows back into the values the entry fields hold, and finds the clock detail such
 * a bird was entered under. The lookups open their own table and search by key, either whole or by
 * the member number that leads it, and a row that is not found comes back as an empty optional.
 * loadBird fills a LoadedBird, whose velocity, clock values and clock time birdClockDetail then
 * works from. The only write is there, into the clock detail.
 */
#include "bird_loading.h"

#include "calc_tables.h"

#include "race/nomination_level.h"
#include "race/sec_frac.h"
#include "store/table.h"
#include "store/text_format.h"

namespace racecalc {

namespace {

// A null field gives the text "0", so these fields are not left blank.
std::string wholeOrZero(const store::Table& raceFile, const char* field)
{
    return raceFile.isNull(field) ? std::string("0") : std::to_string(raceFile.asInteger(field));
}

}

// Both arrays are walked by the same index, so the order of kNominationLevels decides which level
// each string stands for.
race::NominationStrings rowNominationStrings(const store::Table& raceFile)
{
    race::NominationStrings strings;
    for (std::size_t i = 0; i < strings.size(); ++i)
        strings[i] = raceFile.asString(std::string(race::kNominationLevels[i].field));
    return strings;
}

std::vector<std::string> rowNominationItems(const store::Table& raceFile, race::Level level)
{
    return race::chosenNominationItems(rowNominationStrings(raceFile), race::levelCode(level));
}

std::optional<LoadedBird> loadBird(const std::string& database, const std::string& raceName, race::Level level,
                                   const RaceRowKey& key)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    if (!raceFile.findKey(key.values()))
        return std::nullopt;
    LoadedBird b;
    b.key = key;
    b.colour = raceFile.asString("BirdColour");
    b.sex = raceFile.asString("BirdSex");
    b.memberName = raceFile.asString("MemberName");
    b.velocity = raceFile.asFloat("Velocity");
    b.velocityText = store::formatFloat(b.velocity);
    b.clockVar = wholeOrZero(raceFile, "ClockVar");
    b.birdsShipped = wholeOrZero(raceFile, "BirdsShipped");
    b.distanceText = store::formatFloat(raceFile.asFloat("Distance"));
    // Without a clock time the three texts stay empty, so the bird cannot be mistaken for one
    // clocked at midnight.
    if (!raceFile.isNull("BirdClockTime")) {
        const store::TimeTexts parts = store::timeTexts(raceFile.asDateTime("BirdClockTime"));
        b.hours = parts.hours;
        b.minutes = parts.minutes;
        b.seconds = parts.seconds;
    }
    b.secFrac = race::readSecFrac(raceFile);
    b.clubKey = raceFile.asString("ClubName");
    // Only the shown club changes with the level; clubKey keeps `ClubName` even at a combine.
    b.club = level == race::Level::Combine ? raceFile.asString("FedName") : b.clubKey;
    b.position = raceFile.asInteger("Position");
    b.clubMembers = raceFile.asInteger("ClubMembers");
    b.levelMembers = raceFile.asInteger(race::levelField(level, "Members"));
    const race::ClockDetailKey clockKey = race::ClockDetailKey::ofRaceRow(raceFile, raceName);
    // The values go in by position, so their order matters. `ReleaseTime` comes straight from the
    // row because the key carries only the full release moment.
    b.clock = {clockKey.start, clockKey.stop, clockKey.clockedDate, clockKey.release, raceFile.value("ReleaseTime"),
               clockKey.night};
    b.birdClockTime = raceFile.value("BirdClockTime");
    b.birdClockDateTime = raceFile.value("BirdClockDateTime");
    b.nominations = rowNominationItems(raceFile, level);
    return b;
}

std::optional<RaceRowKey> firstRowOfMember(const std::string& database, const std::string& raceName,
                                           const std::string& memNo)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    // The member number alone is the leading part of the key, so the search lands on the first of
    // the member's rows.
    if (memNo.empty() || !raceFile.findKey({memNo}))
        return std::nullopt;
    return RaceRowKey{memNo, raceFile.asString("Letters"), raceFile.asString("Year"), raceFile.asString("RingNo")};
}

std::optional<race::ClockDetailValues> birdClockDetail(const std::string& database, const std::string& raceName,
                                                       const LoadedBird& bird, ClockTimeNote note)
{
    store::Table details(database, clockDetailsTable);
    details.open();
    // Velocity 0 means no clock time, so the search uses the race name alone. `note` has no effect
    // on this path: nothing is written even for Write.
    if (bird.velocity == 0) {
        if (!details.findKey({raceName}))
            return std::nullopt;
        return race::ClockDetailValues::ofClockDetail(details);
    }
    if (!details.findKey(bird.clock.key(raceName).values()))
        return std::nullopt;
    // The detail is read after the post, so the values returned already carry the clock time just
    // written.
    if (note == ClockTimeNote::Write) {
        details.edit();
        details.setValue("BirdClockTime", bird.birdClockTime);
        details.setValue("BirdClockDateTime", bird.birdClockDateTime);
        details.post();
    }
    return race::ClockDetailValues::ofClockDetail(details);
}

// Only the first row found is read, even when the member's other rows hold a different `ClockVar`.
std::optional<std::int64_t> memberVariation(const std::string& database, const std::string& raceName,
                                            const std::string& memNo)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    if (memNo.empty() || !raceFile.findKey({memNo}))
        return std::nullopt;
    return raceFile.asInteger("ClockVar");
}

}
