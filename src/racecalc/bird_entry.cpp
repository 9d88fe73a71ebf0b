/*
 * Works in two steps joined by a PreparedBird. checkBird turns the typed line into numbers, finds
 * the clock detail and works out the velocity; recordBird takes that result and writes the clock
 * detail, the member's lists, the race file and the register. Whether the bird is registered is
 * settled outside and passed to the second step, where it decides which of the tables are written.
 * recordBird does not repeat the checks, so it relies on a bird that passed them.
 */
#include "bird_entry.h"

#include "calc_tables.h"
#include "clocked_bird.h"
#include "entry_conversions.h"

#include "clocks/clock_lines.h"
#include "race/positions.h"
#include "race/sec_frac.h"
#include "race/velocity.h"
#include "registers/register_tables.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

namespace racecalc {

namespace {

// Leaves the bird empty, so a caller can tell a refusal by the missing bird as well as by the
// problem.
BirdCheck refuse(BirdProblem problem, std::string message)
{
    BirdCheck out;
    out.problem = problem;
    out.message = std::move(message);
    return out;
}

std::string birdName(const BirdLine& line)
{
    return line.letters + " " + line.year + " " + line.ringNo;
}

}

ListedBird listedBird(const BirdLine& line, const std::string& memberName)
{
    return {line.memNo, memberName, line.ringNo, line.letters, line.year, line.colour, line.sex};
}

BirdCheck checkBird(const std::string& database, const BirdLine& line, const EntryRace& race,
                    const EntryMember& member, const std::optional<ClockDetailInUse>& clock)
{
    // These three are read before the clock detail is looked up, the distance only after it. With
    // no detail in use and an unreadable distance, the missing detail is therefore what gets told.
    const Reading clockTime = readTime(clocks::joinedTime(line.hours, line.minutes, line.seconds));
    const Reading variation = readWholeNumber(line.variation);
    const Reading shipped = readWholeNumber(line.birdsShipped);
    if (auto refusal = firstRefusal({clockTime, variation, shipped}))
        return refuse(BirdProblem::Unreadable, std::move(*refusal));
    if (!clock)
        return refuse(BirdProblem::NoClockDetail, noClockDetailText);

    const race::ClockDetailKey key = clock->key(race.name);
    store::Table clockDetails(database, clockDetailsTable);
    clockDetails.open();
    if (!clockDetails.findKey(key.values()))
        return refuse(BirdProblem::NoClockDetail, noClockDetailText);
    const Reading distance = readNumber(line.distance);
    if (!distance.value)
        return refuse(BirdProblem::Unreadable, distance.message);

    // The bird's clock time goes into values held in memory; the detail's row is not changed until
    // recordBird runs.
    const race::ClockDetailValues detail =
        withBirdClockTime(race::ClockDetailValues::ofClockDetail(clockDetails), *clockTime.value);
    const race::VelocityInputs in =
        clockedVelocityInputs(detail, *clockTime.value, static_cast<long long>(*variation.value), *distance.value,
                              race.settings, race::normalisedSecFrac(line.secFrac));
    const race::VelocityOutcome v = race::velocity(in);
    if (!v.velocity)
        return refuse(BirdProblem::NoFlyingTime,
                      "No velocity for the bird " + birdName(line) + ": " + race::noVelocityText(v.reason));

    BirdCheck out;
    // p, and bird below it, refer into out, so filling them fills the result that is returned.
    PreparedBird& p = out.bird.emplace();
    p.clockKey = key;
    p.velocityText = store::formatFloat(*v.velocity);
    race::ClockedBird& bird = p.bird;
    bird = lineBird(line, member, race, *distance.value, static_cast<std::int64_t>(*shipped.value));
    bird.velocity = *v.velocity;
    // Variation and Sec Frac come from the velocity's inputs, not from the typed line, so the row
    // keeps the very values its velocity was worked out with.
    bird.clockVar = in.variation;
    bird.secFrac = in.secFrac;
    bird.clock = detail;
    p.names = {member.club, race.settings.orgName, clockDetails.asInteger("MemberNumber"),
               clockDetails.asInteger("BirdNumber")};
    return out;
}

race::ClockedBird lineBird(const BirdLine& line, const EntryMember& member, const EntryRace& race, double distance,
                           std::int64_t birdsShipped)
{
    race::ClockedBird bird =
        clockedBirdOf(listedBird(line, member.name), member.group, distance, birdsShipped, race.settings.province);
    // A date that does not read is no refusal here: the release date stays as clockedBirdOf left
    // it.
    if (const auto date = store::parseDate(race.releaseDateText))
        bird.raceReleaseDate = *date;
    return bird;
}

std::string birdEntryJob(const std::string& raceName, const BirdLine& line)
{
    return "Entry of the bird " + birdName(line) + " of Member/Flyer " + line.memNo + " in the race " + raceName;
}

BirdRecorded recordBird(const std::string& database, const PreparedBird& p, const BirdLine& line,
                        const EntryRace& race, bool registered)
{
    store::Table clockDetails(database, clockDetailsTable);
    clockDetails.open();
    store::Table raceFile(database, race.name);
    raceFile.open();
    store::JobUnit job(database, birdEntryJob(race.name, line));
    // The race file is joined only for a registered bird, as no row is written to it otherwise.
    if (registered)
        job.joinLast(raceFile);
    if (clockDetails.findKey(p.clockKey.values()))
        writeBirdClockTime(clockDetails, p.bird.clock);
    const ListedBird bird = listedBird(line, p.bird.memberName);
    // Done for an unregistered bird too, so the member's list shows it although the race file has
    // no row for it.
    writeMemberBird(database, bird, {line.hours, line.minutes, line.seconds, p.bird.clockVar, p.velocityText, {}});
    if (registered) {
        race::writeClockedBird(database, race.name, race::RowWriter::BirdEntry, race.level, p.bird, p.names);
        // Has to follow the writing of the row, or the new bird would be left out of the
        // numbering, and to come before copyPositions, which passes the positions on.
        race::renumberPositions(database, race.name, race::birdEntryNumbering(race.level));
    }
    keepBird(database, offeredBirdsTable, bird, KnownBird::TakesColourAndSex);
    // The list of offered birds above takes the bird in any case; the register takes it only when
    // it is registered and the race is not basketed.
    if (registered && !race.basketed)
        keepBird(database, registers::birdsTable, bird, KnownBird::TakesColourSexAndName);
    const std::optional<std::int64_t> position = copyPositions(database, race.name, bird.key());
    job.commit();
    BirdRecorded out;
    out.position = registered ? position.value_or(0) : 0;
    return out;
}

}
