/*
 * Completes a selection in two stages: a check that reads the entry fields and the clock detail
 * and prepares the bird's row in memory, then the writing of that row and of the lists, pool
 * counts and positions that go with it. The check stops at the first problem and returns its
 * message with nothing prepared, so the writing has to follow a check that succeeded. Both stages
 * take the lowest level written from the same field table, so the length check and the pool counts
 * start at the same level.
 */
#include "selection_complete.h"

#include "bird_line.h"
#include "bird_loading.h"
#include "calc_tables.h"
#include "entry_conversions.h"
#include "member_birds.h"
#include "member_distance.h"
#include "pool_totals.h"

#include "race/positions.h"
#include "race/race_nominations.h"
#include "race/sec_frac.h"
#include "registers/register_tables.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

namespace racecalc {

namespace {

SelectionCheck refuse(std::string message)
{
    SelectionCheck out;
    out.message = std::move(message);
    return out;
}

int firstLevelWritten(race::Level level)
{
    return race::levelFieldTable(race::RowWriter::SelectionComplete, level).firstNominationLevel;
}

// The strings the bird's row holds now; all empty for a bird not yet in the race.
race::NominationStrings stringsBefore(const std::string& database, const std::string& raceName,
                                      const race::ClockedBird& bird)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    if (!raceFile.findKey({bird.memNo, bird.letters, bird.year, bird.ringNo}))
        return {};
    return rowNominationStrings(raceFile);
}

}

SelectionCheck checkSelection(const std::string& database, const Selection& selection, const EntryRace& race,
                              const EntryMember& member, const std::optional<ClockDetailInUse>& clock)
{
    const BirdLine& line = selection.line;
    if (line.memNo.empty())
        return refuse(noMemberCodeText);
    if (const auto missing = missingRingPart(line.ringNo, line.letters, line.year))
        return refuse(missingRingPartText(*missing));
    const Reading variation = readWholeNumber(line.variation);
    const Reading shipped = readWholeNumber(line.birdsShipped);
    const Reading velocity = readNumber(selection.velocity);
    const Reading distance = readNumber(line.distance);
    // All four readings have to pass here, because their values are dereferenced further down
    // without another test.
    if (auto refusal = firstRefusal({variation, shipped, velocity, distance}))
        return refuse(std::move(*refusal));
    if (!clock)
        return refuse(noClockDetailText);
    store::Table details(database, clockDetailsTable);
    details.open();
    if (!details.findKey(clock->key(race.name).values()))
        return refuse(noClockDetailText);

    SelectionCheck out;
    // `p` refers into `out`. A refusal after this point returns a fresh SelectionCheck, so a
    // half-filled preparation never reaches the caller.
    PreparedSelection& p = out.prepared.emplace();
    p.strings = race::buildNominationStrings(selection.chosen, race::raceNominations(database, race.name));
    race::NominationStrings written = p.strings;
    // Levels count from 1, the array from 0: with a first level of 3, entries 0 and 1 are blanked.
    // Only the copy is blanked, so a long string at a level that is not written cannot refuse the
    // bird, while `p.strings` keeps all levels.
    for (int digit = 1; digit < firstLevelWritten(race.level); ++digit)
        written[static_cast<std::size_t>(digit - 1)].clear();
    if (const race::NominationLevel* overlong = race::overlongNominationString(written))
        return refuse(std::string(overlong->lengthMessage));

    race::ClockedBird& bird = p.bird;
    bird = lineBird(line, member, race, *distance.value, static_cast<std::int64_t>(*shipped.value));
    bird.velocity = *velocity.value;
    bird.clockVar = static_cast<std::int64_t>(*variation.value);
    bird.secFrac = race::normalisedSecFrac(line.secFrac);
    bird.clock = race::ClockDetailValues::ofClockDetail(details);
    // `details` still stands on the row found by the key above; the clock values and both numbers
    // come from it.
    p.names = {member.club, race.settings.orgName, details.asInteger("MemberNumber"), details.asInteger("BirdNumber")};
    return out;
}

std::string selectionJob(const std::string& raceName, const BirdLine& line)
{
    return "Selection Complete of the bird " + line.letters + " " + line.year + " " + line.ringNo
         + " of Member/Flyer " + line.memNo + " in the race " + raceName;
}

std::int64_t completeSelection(const std::string& database, const PreparedSelection& p, const Selection& selection,
                               const EntryRace& race, bool registered)
{
    const BirdLine& line = selection.line;
    store::Table raceFile(database, race.name);
    raceFile.open();
    // Opened before the first write and committed after the last one, so a new write belongs
    // between the two.
    store::JobUnit job(database, selectionJob(race.name, line));
    if (registered)
        job.joinLast(raceFile);
    std::optional<std::string> nominationText;
    // Stays empty for an unregistered bird, which still gets its row in the member's list.
    if (registered)
        nominationText = race::raceTemp2NominationText(p.strings, race::levelCode(race.level));
    const ListedBird bird = listedBird(line, p.bird.memberName);
    writeMemberBird(database, bird,
                    {line.hours, line.minutes, line.seconds, p.bird.clockVar, selection.velocity, nominationText});
    if (registered) {
        // Read before writeClockedBird replaces the row; afterwards the old entries could no
        // longer be compared with the new ones.
        const race::NominationStrings before = stringsBefore(database, race.name, p.bird);
        race::writeClockedBird(database, race.name, race::RowWriter::SelectionComplete, race.level, p.bird, p.names,
                               p.strings);
        if (!race.basketed)
            countPoolChanges(database, race.name, firstLevelWritten(race.level), before, p.strings);
        // Renumbering comes before copyPositions, which would otherwise copy the positions from
        // before this bird was written.
        race::renumberPositions(database, race.name, race::Numbering::Position);
    }
    keepBird(database, offeredBirdsTable, bird, KnownBird::TakesColourAndSex);
    if (registered && !race.basketed)
        keepBird(database, registers::birdsTable, bird, KnownBird::Unchanged);
    const std::optional<std::int64_t> position = copyPositions(database, race.name, bird.key());
    job.commit();
    return registered ? position.value_or(0) : 0;
}

}
