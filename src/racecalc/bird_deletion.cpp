/*
 * Takes one bird out of a race file, takes its entries off the pool totals and numbers the
 * remaining birds again. The bird's nominations are read before its row is deleted, because the
 * pool count needs them and they go with the row.
 */
#include "bird_deletion.h"

#include "bird_loading.h"
#include "pool_totals.h"

#include "race/nomination_level.h"
#include "race/positions.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace racecalc {

std::string birdDeletionJob(const std::string& raceName, const RaceRowKey& key)
{
    return "Delete Selected Bird " + key.letters + " " + key.year + " " + key.ringNo + " of Member/Flyer "
         + key.memNo + " in the race " + raceName;
}

bool deleteBird(const std::string& database, const std::string& raceName, race::Level level, const RaceRowKey& key,
                bool basketed)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    if (!raceFile.findKey(key.values()))
        return false;
    const race::NominationStrings entries = rowNominationStrings(raceFile);
    store::JobUnit job(database, birdDeletionJob(raceName, key));
    job.joinLast(raceFile);
    raceFile.deleteRow();
    // The entries are passed as what was there before and the empty braces as what is there now,
    // so each one counts as removed.
    if (!basketed)
        countPoolChanges(database, raceName, race::organisationNominationLevel(race::levelCode(level)), entries, {});
    race::renumberPositions(database, raceName, race::Numbering::Position);
    job.commit();
    return true;
}

}
