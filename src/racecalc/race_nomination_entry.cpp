/*
 * Adds a nomination through the shared engine and deletes one together with its traces in the
 * birds' strings. A deletion first learns the nomination's level, which decides the string field
 * to clean, then cleans the race file and removes the two nomination rows inside one job unit.
 * Nothing is written when neither table has the nomination.
 */
#include "race_nomination_entry.h"

#include "race/nomination_string.h"
#include "race/race_file.h"
#include "race/race_nominations.h"
#include "registers/pre_race_nominations.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <optional>

namespace racecalc {

namespace {

// The level text of the nomination, from `Nominations` or else its copy; "" when neither has it.
std::string levelOf(store::Table& nominations, store::Table& copy, const std::string& raceName,
                    const std::string& nomName, bool& found)
{
    for (store::Table* table : {&nominations, &copy})
        if (table->findKey({raceName, nomName})) {
            // The flag tells a nomination with an empty level text from one that is absent, as
            // both return "". `Nominations` is asked first, so its level wins over the copy's.
            found = true;
            return table->asString("NomsLevel");
        }
    return {};
}

// Takes the entries of that name out of one string field in every row and returns the rows
// changed. Rows without such an entry are not written.
std::int64_t cleanBirds(const std::string& database, const std::string& raceName, const std::string& field,
                        const std::string& nomName)
{
    // A race without a file has no birds to clean, and the deletion still goes on to the
    // nomination rows.
    if (!race::raceFileExists(database, raceName))
        return 0;
    store::Table raceFile(database, raceName);
    raceFile.open();
    std::int64_t cleaned = 0;
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const race::NominationRemoval removal = race::removeNominationEntries(raceFile.asString(field), nomName);
        if (!removal.removed)
            continue;
        raceFile.edit();
        raceFile.setString(field, removal.text);
        raceFile.post();   // no string is in the key the walk follows
        ++cleaned;
    }
    unit.commit();
    return cleaned;
}

}

race::NominationVerdict addEntryNomination(const std::string& database, const race::NominationDraft& draft)
{
    // Only the two refusal texts are set here, those of the pre-race nominations; the other
    // settings keep their defaults.
    race::NominationAdding how;
    how.noRaceText = registers::nominationNoRaceText;
    how.noNameText = registers::nominationNameMissingText;
    return race::addRaceNomination(database, draft, how);
}

std::string nominationDeletionJob(const std::string& raceName, const std::string& nomName)
{
    return "Deletion of the nomination " + nomName + " of the race " + raceName;
}

NominationDeletion deleteEntryNomination(const std::string& database, const std::string& raceName,
                                         const std::string& nomName)
{
    NominationDeletion out;
    store::Table nominations(database, race::kNominationsTable);
    nominations.open();
    store::Table copy(database, race::kNominationTempTable);
    copy.open();
    const std::string level = levelOf(nominations, copy, raceName, nomName, out.found);
    // Returns before the job unit is begun, leaving both tables untouched.
    if (!out.found)
        return out;
    // Declared outside the block so that the open table joined to the job lives until the commit;
    // it stays empty when the race has no file.
    std::optional<store::Table> raceFile;
    if (race::raceFileExists(database, raceName)) {
        raceFile.emplace(database, raceName);
        raceFile->open();
    }
    store::JobUnit job(database, nominationDeletionJob(raceName, nomName));
    if (raceFile)
        job.joinLast(*raceFile);
    // A level text that matches no level gives null: the birds' strings are left alone, but the
    // nomination rows below still go.
    if (const race::NominationLevel* nl = race::nominationLevelByText(level))
        out.birdsCleaned = cleanBirds(database, raceName, std::string(nl->field), nomName);
    // Each table is searched again by itself, since the nomination may stand in only one of them.
    if (nominations.findKey({raceName, nomName}))
        nominations.deleteRow();
    if (copy.findKey({raceName, nomName}))
        copy.deleteRow();
    job.commit();
    return out;
}

}
