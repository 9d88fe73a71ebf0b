/*
 * Compares the distances stored in a race file with those on file for the programme row's station,
 * and recalculates the whole race as soon as one clocked bird disagrees. The check only reads;
 * writing is left to recalculateRace, whose messages and list of birds not recalculated are
 * gathered into the text returned.
 */
#include "race_found_again.h"

#include "entry_settings.h"
#include "race_opening.h"
#include "recalculation.h"

#include "race/race_file.h"
#include "race/row_velocity.h"
#include "registers/register_tables.h"
#include "store/table.h"

#include <algorithm>
#include <cmath>

namespace racecalc {

namespace {

// A distance kept as the entry showed it: its text may lose the last bits.
bool sameDistance(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

// Stops at the first bird that disagrees, as one is enough to recalculate the race. A file without
// clocked birds gives false.
bool timedAtOtherDistances(const std::string& database, const std::string& raceName, const std::string& station)
{
    store::Table distances(database, registers::distancesTable);
    distances.open();
    store::Table raceFile(database, raceName);
    raceFile.open();
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        if (race::neverClocked(raceFile))
            continue;
        // A member with no distance to this station counts as a mismatch, so the recalculation
        // gets to report on the bird.
        if (!distances.findKey({raceFile.asString("MemNo"), station}))
            return true;
        // A zero distance on file leaves the bird's own, as the recalculation does.
        const double current = distances.asFloat("Distance");
        // The tolerance grows with the distance: at 500 it is 0.0000005, so 500.0000001 is the
        // same distance and 500.001 is not.
        if (current != 0 && !sameDistance(current, raceFile.asFloat("Distance")))
            return true;
    }
    return false;
}

}

std::string foundAgainText(const std::string& raceName, const std::string& station, const std::string& left)
{
    std::string text = "The race file of " + raceName + " was found again with its birds timed at the distances of "
                       "another station. Their distances, velocities and positions are now worked out for " + station
                       + ", as \"Re-Calculate Race\" does.";
    if (!left.empty())
        text += "\n" + left;
    return text;
}

std::optional<std::string> fitFoundRaceFile(const std::string& database, const registers::RaceKey& race)
{
    const auto row = readProgrammeRow(database, race);
    // The order of the tests matters: the station is read from the row, and the distance check
    // opens the race file, so both must be known to exist first.
    if (!row || !race::raceFileExists(database, race.name)
        || !timedAtOtherDistances(database, race.name, row->station))
        return std::nullopt;
    const RaceRecalculated done = recalculateRace(database, race.name, row->station, readEntrySettings(database));
    std::string left;
    // The line break goes in only between parts, so the text neither starts nor ends with an empty
    // line.
    for (const std::string& message : done.messages)
        left += (left.empty() ? "" : "\n") + message;
    if (const auto birds = notRecalculatedText(done.notRecalculated))
        left += (left.empty() ? "" : "\n") + *birds;
    return foundAgainText(race.name, row->station, left);
}

}
