/*
 * Turns a stored race row into the inputs of velocity() and puts a velocity back into the row. The
 * row must already be in edit for the write, while the reading leaves it untouched.
 */
#include "row_velocity.h"

#include "failed_to_ring_out.h"
#include "sec_frac.h"
#include "store/table.h"

namespace race {

VelocityInputs rowVelocityInputs(const store::Table& raceFile, double allowance, const std::string& unit,
                                 const RowOverrides& overrides)
{
    VelocityInputs in;
    in.clockStart = raceFile.asDateTime("StartClockDateTime");
    in.clockStop = raceFile.asDateTime("EndClockDateTime");
    in.releaseDate = raceFile.asDateTime("ReleaseDate");
    in.releaseTime = raceFile.asDateTime("ReleaseTime");
    in.clockedDate = raceFile.asDateTime("BirdClockDate");
    in.clockTime = raceFile.asDateTime("BirdClockTime");
    in.clockedAt = raceFile.asDateTime("BirdClockDateTime");
    // A layout may lack either field. The default then stays, a blank text or a zero time, and
    // nightMinutes() reads the time only when the text is blank.
    if (raceFile.hasField("NightTimeN"))
        in.nightText = raceFile.asString("NightTimeN");
    if (raceFile.hasField("NightTime"))
        in.nightTime = raceFile.asDateTime("NightTime");
    // The optional is tested, not its value, so an override of 0 replaces the stored variation.
    in.variation = overrides.variation ? *overrides.variation : raceFile.asInteger("ClockVar");
    in.distance = overrides.distance ? *overrides.distance : raceFile.asFloat("Distance");
    in.allowance = allowance;
    in.unit = unit;
    in.secFrac = readSecFrac(raceFile);
    return in;
}

bool neverClocked(const store::Table& raceFile)
{
    // A clock time of 0 is midnight, a real clocking, so the test is for null.
    return isFailedToRingOut(raceFile.asString("Letters")) || raceFile.isNull("BirdClockTime");
}

void putVelocity(store::Table& raceFile, double velocity)
{
    raceFile.setFloat("Velocity", velocity);
    // "00" takes nothing off a velocity, so the one just stored still agrees with its row.
    fillEmptySecFrac(raceFile);
}

}
