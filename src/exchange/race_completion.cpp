/*
 * Brings a race and its programme row into line after rows were merged, removed or found undated.
 * The smaller steps work on tables the caller has open and start no job unit, so an import can run
 * them inside its own. correctReleaseDate and removeFromRace open the race tables themselves, put
 * their writes into one job unit and commit at the end. Steps that need a programme row find it by
 * race name first, as the reads and edits that follow act on the current row.
 */
#include "race_completion.h"

#include "race/level_passes.h"
#include "race/positions.h"
#include "race/settled_races.h"
#include "store/column_walk.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

#include <map>

namespace exchange {

std::int64_t dropOtherClubs(store::Table& raceFile, const std::string& ownClub)
{
    std::int64_t dropped = 0;
    raceFile.first();
    while (!raceFile.eof()) {
        // Deleting leaves the cursor on the row that followed, so only a kept row steps on;
        // calling next() after a deletion would skip a row unchecked.
        if (raceFile.asString("ClubName") != ownClub) {
            raceFile.deleteRow();
            ++dropped;
        } else {
            raceFile.next();
        }
    }
    return dropped;
}

void writeProgrammeTotals(store::Table& raceFile, store::Table& programme, const std::string& raceName,
                          race::Level level)
{
    if (level == race::Level::Club || !programme.findKey({raceName}))
        return;
    const race::UnitFields unit = race::unitFields(level);
    std::map<std::string, race::Totals> units;
    {
        // Three fields of each row, not the whole row; the walk sees the unit's posts.
        enum Field : std::size_t { Name, Pigeons, Members };
        store::ColumnWalk walk(raceFile.database(), raceFile.tableName(), "Club" + raceName,
                               {unit.name, unit.pigeons, unit.members});
        for (walk.first(); !walk.eof(); walk.next()) {
            const std::string name = walk.asString(Name);
            const std::int64_t pigeons = walk.asInteger(Pigeons);
            // A later row of the same unit overwrites the earlier entry, so each unit counts once:
            // rows of one club with 40 and then 45 birds, and of another with 30, give 75, not
            // 115. A row without a name or birds is ignored and does not displace a good entry.
            if (!name.empty() && pigeons > 0)
                units[name] = {walk.asInteger(Members), pigeons};
        }
    }
    raceFile.setIndexName("");
    race::Totals sum;
    for (const auto& [name, totals] : units) {
        sum.members += totals.members;
        sum.pigeons += totals.pigeons;
    }
    // The row is still the one findKey reached at the top. When no unit qualified, both sums are 0
    // and are written as such.
    programme.edit();
    programme.setInteger("Members", sum.members);
    programme.setInteger("Pigeons", sum.pigeons);
    programme.post();
}

// Only the year is looked at, so any moment in 1899 counts as undated, whatever its month, day or
// time.
bool isUndated(double days) { return store::decodeDateTime(days).year == 1899; }

void dateFromRows(store::Table& raceFile, store::Table& programme, const std::string& raceName)
{
    // A date the programme already has is kept. The lookup must come first, because it moves the
    // programme to the row whose date is then tested.
    if (!programme.findKey({raceName}) || !isUndated(programme.asDateTime("RaceDate")))
        return;
    raceFile.setIndexName("Vel" + raceName);
    // Under the velocity index the last row is the slowest. An empty race file has no row there,
    // and the programme then stays undated.
    raceFile.last();
    if (raceFile.hasRow()) {
        const double date = raceFile.asDateTime("ReleaseDate");
        programme.edit();
        programme.setDateTime("RaceDate", date);
        programme.post();
    }
    raceFile.setIndexName("");
}

std::string releaseDateJob(const std::string& raceName)
{
    return "Correction of the release date of the race " + raceName;
}

std::string removalJob(const std::string& raceName)
{
    return "Removal of a file's birds from the race " + raceName;
}

std::optional<std::string> correctReleaseDate(const std::string& database, const std::string& raceName,
                                              const std::string& dateText, const std::string& timeText,
                                              int thisYear)
{
    // Both texts are parsed before any table is opened, so a refusal leaves nothing to undo.
    const auto date = store::parseTypedDate(dateText, thisYear);
    if (!date)
        return badReleaseDateText;
    const auto time = store::parseTime(timeText);
    if (!time)
        return badReleaseTimeText;
    store::Table raceFile(database, raceName), programme(database, race::raceProgrammeTable);
    raceFile.open();
    programme.open();
    store::JobUnit job(database, releaseDateJob(raceName));
    job.joinLast(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        // A row that has a date keeps it together with its time, so running the correction again
        // does not disturb dated rows.
        if (!isUndated(raceFile.asDateTime("ReleaseDate")))
            continue;
        raceFile.edit();
        raceFile.setDateTime("ReleaseDate", *date);
        // Date-times count in days with the time as the fraction, so a release at 12:00 adds 0.5
        // to the date.
        raceFile.setDateTime("ReleaseDateTime", *date + *time);
        raceFile.setDateTime("ReleaseTime", *time);
        raceFile.post();
    }
    if (programme.findKey({raceName}) && isUndated(programme.asDateTime("RaceDate"))) {
        programme.edit();
        programme.setDateTime("RaceDate", *date);
        programme.post();
    }
    job.commit();
    return std::nullopt;
}

std::int64_t removeFromRace(const std::string& database, race::Level level, const std::string& raceName,
                            store::Table& source, registers::RaceRowLayout layout)
{
    const bool earlier = layout == registers::RaceRowLayout::EarlierEdition;
    // The earlier edition names two of the four key fields differently; Letters and RingNo are the
    // same in both layouts.
    const char* memNo = earlier ? "LidNo" : "MemNo";
    const char* year = earlier ? "Jaar" : "Year";
    std::int64_t removed = 0;
    store::Table raceFile(database, raceName), programme(database, race::raceProgrammeTable);
    raceFile.open();
    programme.open();
    store::JobUnit job(database, removalJob(raceName));
    job.joinLast(raceFile);
    // The values go in the order of the race file's key: member, letters, year, ring number. A
    // source row with no match is passed over, so the result counts rows deleted, not rows read.
    for (source.first(); !source.eof(); source.next())
        if (raceFile.findKey({source.asString(memNo), source.asString("Letters"), source.asString(year),
                              source.asString("RingNo")})) {
            raceFile.deleteRow();
            ++removed;
        }
    // The totals are summed from the rows that remain, so this must follow the deletions.
    writeProgrammeTotals(raceFile, programme, raceName, level);
    // Inside the unit: after a kill the birds are gone with the rest numbered again, or all there.
    race::renumberPositions(database, raceName, race::Numbering::Position);
    job.commit();
    return removed;
}

}
