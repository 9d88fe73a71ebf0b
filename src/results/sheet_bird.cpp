/*
 * Turns the current row of a table into the plain structs and keys the reports work with. The
 * functions only read the row and never move the cursor, so the caller must first place the table
 * on a row. Both `birdKey` overloads yield the parts in the same order, which lets a bird read
 * from a race file be found again by the key of its scratch-table row.
 */
#include "sheet_bird.h"

#include "store/table.h"

namespace results {

SheetBird sheetBird(const store::Table& r)
{
    SheetBird b;
    b.memNo = r.asString("MemNo");
    b.memberName = r.asString("MemberName");
    b.group = r.asString("Group");
    b.letters = r.asString("Letters");
    b.year = r.asString("Year");
    b.ringNo = r.asString("RingNo");
    b.distance = r.asFloat("Distance");
    b.velocity = r.asFloat("Velocity");
    b.colour = r.asString("BirdColour");
    b.sex = r.asString("BirdSex");
    // A null count becomes 0 here, and so does a null clock variation below, so users of the
    // struct need no null test for them.
    b.birdsShipped = r.isNull("BirdsShipped") ? 0 : r.asInteger("BirdsShipped");
    b.clockVar = r.isNull("ClockVar") ? 0 : r.asInteger("ClockVar");
    b.birdClockTime = r.asDateTime("BirdClockTime");
    b.releaseDateTime = r.asDateTime("ReleaseDateTime");
    // `club` and `clubName` come from two different fields, `OrgName` and `ClubName`, and must not
    // be swapped.
    b.club = r.asString("OrgName");
    b.federation = r.asString("FedName");
    b.clubName = r.asString("ClubName");
    b.division = r.asString("DivName");
    b.combine = r.asString("CombName");
    return b;
}

BirdKey birdKey(const store::Table& t)
{
    return {t.asString("MemNo"), t.asString("Letters"), t.asString("Year"), t.asString("RingNo")};
}

BirdKey birdKey(const SheetBird& b) { return {b.memNo, b.letters, b.year, b.ringNo}; }

// Collects what `correctedMinutes` needs. Time and date of clocking are separate fields: the first
// supplies the time of day, the second the day.
Arrival arrival(const store::Table& r)
{
    Arrival a;
    a.clockVar = r.isNull("ClockVar") ? 0 : r.asInteger("ClockVar");
    a.clockStart = r.asDateTime("StartClockDateTime");
    a.clockEnd = r.asDateTime("EndClockDateTime");
    a.clockTime = r.asDateTime("BirdClockTime");
    a.clockDate = r.asDateTime("BirdClockDate");
    a.releaseDate = r.asDateTime("ReleaseDate");
    a.nightHours = r.asString("NightTimeN");
    return a;
}

}
