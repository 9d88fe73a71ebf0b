/*
 * Keeps a clocked bird in the member's birds of the race and in the pick list or register, then
 * brings the race's positions back. The work is done by the forms that take open tables; the forms
 * that take a database name open the tables and pass them on. writeMemberBird leaves enteringPos
 * in Pos, and copyPositions puts the place there once the race file has one. The tables' keys
 * differ in field order, so the values of each findKey must stay in the order written.
 */
#include "member_birds.h"

#include "calc_tables.h"

#include "store/table.h"

#include <vector>

namespace racecalc {

void writeMemberBird(store::Table& memberBirds, const ListedBird& bird, const MemberBirdLine& line)
{
    // The member is not part of this look-up: a row held under another MemNo is taken over and
    // gets this bird's MemNo.
    if (memberBirds.findKey({bird.letters, bird.year, bird.ringNo}))
        memberBirds.edit();
    else
        memberBirds.append();
    memberBirds.setInteger("Pos", enteringPos);
    memberBirds.setInteger("ClockVar", line.clockVar);
    memberBirds.setString("Hours", line.hours);
    memberBirds.setString("Minutes", line.minutes);
    memberBirds.setString("Seconds", line.seconds);
    memberBirds.setString("MemNo", bird.memNo);
    memberBirds.setString("RingNo", bird.ringNo);
    memberBirds.setString("Letters", bird.letters);
    memberBirds.setString("Year", bird.year);
    memberBirds.setString("BirdColour", bird.colour);
    memberBirds.setString("BirdSex", bird.sex);
    memberBirds.setString("Velocity", line.velocity);
    if (line.nominations)
        memberBirds.setString("Nominations", *line.nominations);
    memberBirds.post();
}

void writeMemberBird(const std::string& database, const ListedBird& bird, const MemberBirdLine& line)
{
    store::Table memberBirds(database, memberBirdsTable);
    // Set before the open, so that the look-up by letters, year and ring runs on the ring index.
    memberBirds.setIndexName(memberBirdsRingIndex);
    memberBirds.open();
    writeMemberBird(memberBirds, bird, line);
}

void keepBird(store::Table& birds, const ListedBird& bird, KnownBird known)
{
    const bool found = birds.findKey({bird.memNo, bird.ringNo, bird.letters, bird.year});
    if (found && known == KnownBird::Unchanged)
        return;
    if (found) {
        birds.edit();
    } else {
        // The key fields are written only on a new row; on a found one they already match.
        birds.append();
        birds.setString("MemNo", bird.memNo);
        birds.setString("RingNo", bird.ringNo);
        birds.setString("Letters", bird.letters);
        birds.setString("Year", bird.year);
    }
    birds.setString("Colour", bird.colour);
    birds.setString("Sex", bird.sex);
    if (!found || known == KnownBird::TakesColourSexAndName)
        birds.setString("MemberName", bird.memberName);
    birds.post();
}

void keepBird(const std::string& database, const char* table, const ListedBird& bird, KnownBird known)
{
    store::Table birds(database, table);
    birds.open();
    keepBird(birds, bird, known);
}

std::optional<std::int64_t> copyPositions(store::Table& memberBirds, store::Table& raceFile,
                                          const std::optional<registers::BirdKey>& bird)
{
    struct Held {
        store::Bookmark mark;
        std::vector<store::Value> key;
    };
    std::vector<Held> held;
    for (memberBirds.first(); !memberBirds.eof(); memberBirds.next())
        held.push_back({memberBirds.bookmark(),
                        {memberBirds.value("MemNo"), memberBirds.value("Letters"), memberBirds.value("Year"),
                         memberBirds.value("RingNo")}});

    store::Transaction unit(memberBirds);
    for (const Held& h : held) {
        // Found again by its bookmark: a new `Pos` may move the row in the walk's order.
        if (!raceFile.findKey(h.key) || !memberBirds.gotoBookmark(h.mark))
            continue;
        memberBirds.edit();
        memberBirds.setValue("Pos", raceFile.value("Position"));
        memberBirds.post();
    }
    unit.commit();
    // The answer comes from the race file, not from the rows just written, so a bird missing from
    // the member's birds can still get its position. A null Position gives nothing, which keeps it
    // apart from a stored 0.
    if (!bird || !raceFile.findKey({bird->memNo, bird->letters, bird->year, bird->ringNo})
        || raceFile.isNull("Position"))
        return std::nullopt;
    return raceFile.asInteger("Position");
}

std::optional<std::int64_t> copyPositions(const std::string& database, const std::string& raceName,
                                          const registers::BirdKey& bird)
{
    // Neither table is given an index name here, as the look-ups by MemNo, letters, year and ring
    // need the race file in primary order.
    store::Table memberBirds(database, memberBirdsTable);
    memberBirds.open();
    store::Table raceFile(database, raceName);
    raceFile.open();
    return copyPositions(memberBirds, raceFile, bird);
}

}
