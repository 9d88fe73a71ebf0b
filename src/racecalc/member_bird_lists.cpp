/*
 * Updates the lists that go along with a race-file row, each function opening its own tables.
 * writeEnteringBird marks the bird's row with enteringPos; once the race file holds the positions,
 * copyPositions replaces the mark with the real place and reports it. keepBird is independent of
 * the two and files the bird in the table its caller names.
 */
#include "member_bird_lists.h"

#include "bird_entry.h"
#include "calc_tables.h"

#include "store/table.h"

#include <vector>

namespace racecalc {

void writeEnteringBird(const std::string& database, const BirdLine& line, std::int64_t clockVar,
                       const std::string& velocityText, const std::optional<std::string>& nominations)
{
    store::Table birds(database, memberBirdsTable);
    birds.setIndexName(memberBirdsRingIndex);
    birds.open();
    // The look-up leaves out MemNo, so a row with the same ring is reused even when it stands
    // under another member, and takes the line's MemNo below.
    if (birds.findKey({line.letters, line.year, line.ringNo}))
        birds.edit();
    else
        birds.append();
    birds.setInteger("Pos", enteringPos);
    birds.setInteger("ClockVar", clockVar);
    birds.setString("Hours", line.hours);
    birds.setString("Minutes", line.minutes);
    birds.setString("Seconds", line.seconds);
    birds.setString("MemNo", line.memNo);
    birds.setString("RingNo", line.ringNo);
    birds.setString("Letters", line.letters);
    birds.setString("Year", line.year);
    birds.setString("BirdColour", line.colour);
    birds.setString("BirdSex", line.sex);
    birds.setString("Velocity", velocityText);
    // Without nominations an edited row keeps the text it had.
    if (nominations)
        birds.setString("Nominations", *nominations);
    birds.post();
}

void keepBird(const std::string& database, const char* table, const BirdLine& line, const std::string& memberName,
              KnownBird known)
{
    store::Table birds(database, table);
    birds.open();
    const bool found = birds.findKey({line.memNo, line.ringNo, line.letters, line.year});
    if (found && known == KnownBird::Unchanged)
        return;
    if (found) {
        birds.edit();
    } else {
        birds.append();
        birds.setString("MemNo", line.memNo);
        birds.setString("RingNo", line.ringNo);
        birds.setString("Letters", line.letters);
        birds.setString("Year", line.year);
    }
    birds.setString("Colour", line.colour);
    birds.setString("Sex", line.sex);
    // A new row gets the name in any case; a row already there gets it only on request.
    if (!found || known == KnownBird::TakesColourSexAndName)
        birds.setString("MemberName", memberName);
    birds.post();
}

std::int64_t copyPositions(const std::string& database, const std::string& raceName)
{
    store::Table birds(database, memberBirdsTable);
    birds.open();
    struct Held {
        store::Bookmark mark;
        std::vector<store::Value> key;
        bool entering;
    };
    // Keys, marks and the entering flag are gathered before anything is written, since the loop
    // below overwrites the Pos that the flag is read from.
    std::vector<Held> held;
    for (birds.first(); !birds.eof(); birds.next())
        held.push_back({birds.bookmark(),
                        {birds.value("MemNo"), birds.value("Letters"), birds.value("Year"), birds.value("RingNo")},
                        birds.asInteger("Pos") == enteringPos});

    store::Table raceFile(database, raceName);
    raceFile.open();
    std::int64_t entered = 0;
    store::Transaction unit(birds);
    for (const Held& h : held) {
        if (!raceFile.findKey(h.key) || !birds.gotoBookmark(h.mark))
            continue;
        birds.edit();
        birds.setValue("Pos", raceFile.value("Position"));
        birds.post();
        // A row marked 99999 whose race row has Position 4 makes the result 4; with several such
        // rows the last one in the walk decides.
        if (h.entering)
            entered = raceFile.asInteger("Position");
    }
    unit.commit();
    return entered;
}

}
