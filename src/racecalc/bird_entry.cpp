#include "bird_entry.h"

#include "calc_tables.h"
#include "entry_conversions.h"
#include "member_bird_lists.h"

#include "race/positions.h"
#include "race/sec_frac.h"
#include "race/velocity.h"
#include "registers/register_tables.h"
#include "store/table.h"
#include "store/text_format.h"

#include <cmath>

namespace racecalc {

namespace {

BirdCheck refuse(BirdProblem problem, std::string message)
{
    BirdCheck out;
    out.problem = problem;
    out.message = std::move(message);
    return out;
}

double days(const store::Value& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*n);
    return 0;
}

std::string birdName(const BirdLine& line)
{
    return line.letters + " " + line.year + " " + line.ringNo;
}

void writeClockTime(store::Table& clockDetails, const race::ClockDetailValues& clock)
{
    clockDetails.edit();
    clockDetails.setValue("BirdClockTime", clock.birdClockTime);
    clockDetails.setValue("BirdClockDateTime", clock.birdClockDateTime);
    clockDetails.post();
}

}

BirdCheck checkBird(const std::string& database, const BirdLine& line, const EntryRace& race,
                    const EntryMember& member, const std::optional<ClockDetailInUse>& clock)
{
    const Reading clockTime = readTime(joinedTime(line.hours, line.minutes, line.seconds));
    if (!clockTime.value)
        return refuse(BirdProblem::Unreadable, clockTime.message);
    const Reading variation = readWholeNumber(line.variation);
    if (!variation.value)
        return refuse(BirdProblem::Unreadable, variation.message);
    const Reading shipped = readWholeNumber(line.birdsShipped);
    if (!shipped.value)
        return refuse(BirdProblem::Unreadable, shipped.message);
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

    race::ClockDetailValues detail = race::ClockDetailValues::ofClockDetail(clockDetails);
    const double clockedDate = std::floor(days(detail.clockedDate));
    detail.birdClockTime = *clockTime.value;
    detail.birdClockDateTime = clockedDate + *clockTime.value;

    race::VelocityInputs in;
    in.clockStart = days(detail.start);
    in.clockStop = days(detail.stop);
    in.releaseDate = days(detail.releaseDate);
    in.releaseTime = days(detail.releaseTime);
    in.clockedDate = clockedDate;
    in.clockTime = *clockTime.value;
    in.clockedAt = clockedDate + *clockTime.value;
    in.nightText = detail.night;
    in.variation = static_cast<long long>(*variation.value);
    in.distance = *distance.value;
    in.allowance = race.settings.varLimit;
    in.unit = race.settings.measure;
    in.secFrac = race::normalisedSecFrac(line.secFrac);
    const race::VelocityOutcome v = race::velocity(in);
    if (!v.velocity)
        return refuse(BirdProblem::NoFlyingTime,
                      "No velocity for the bird " + birdName(line) + ": " + race::noVelocityText(v.reason));

    BirdCheck out;
    PreparedBird& p = out.bird.emplace();
    p.clockKey = key;
    p.velocityText = store::formatFloat(*v.velocity);
    race::ClockedBird& bird = p.bird;
    bird.memNo = line.memNo;
    bird.letters = line.letters;
    bird.year = line.year;
    bird.ringNo = line.ringNo;
    bird.memberName = member.name;
    bird.group = member.group;
    bird.distance = *distance.value;
    bird.colour = line.colour;
    bird.sex = line.sex;
    bird.birdsShipped = static_cast<std::int64_t>(*shipped.value);
    bird.province = race.settings.province;
    bird.velocity = *v.velocity;
    bird.clockVar = in.variation;
    bird.secFrac = in.secFrac;
    bird.clock = detail;
    if (const auto date = store::parseDate(race.releaseDateText))
        bird.raceReleaseDate = *date;
    p.names = {member.club, race.settings.orgName, clockDetails.asInteger("MemberNumber"),
               clockDetails.asInteger("BirdNumber")};
    return out;
}

BirdRecorded recordBird(const std::string& database, const PreparedBird& p, const BirdLine& line,
                        const EntryRace& race, bool registered)
{
    store::Table clockDetails(database, clockDetailsTable);
    clockDetails.open();
    if (clockDetails.findKey(p.clockKey.values()))
        writeClockTime(clockDetails, p.bird.clock);
    writeEnteringBird(database, line, p.bird.clockVar, p.velocityText);
    if (registered) {
        race::writeClockedBird(database, race.name, race::RowWriter::BirdEntry, race.level, p.bird, p.names);
        race::renumberPositions(database, race.name, race::birdEntryNumbering(race.level));
    }
    keepBird(database, offeredBirdsTable, line, p.bird.memberName, KnownBird::TakesColourAndSex);
    if (registered && !race.basketed)
        keepBird(database, registers::birdsTable, line, p.bird.memberName, KnownBird::TakesColourSexAndName);
    BirdRecorded out;
    const std::int64_t position = copyPositions(database, race.name);
    out.position = registered ? position : 0;
    return out;
}

}
