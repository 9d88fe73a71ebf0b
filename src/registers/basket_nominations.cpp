/*
 * Adds nominations to a race, lists them and notes one on a basketed bird. Adding turns the
 * window's draft into the race engine's draft and settings, applies the basketing length check,
 * and turns the engine's verdict back into a result with messages. Noting goes through the
 * nomination's row to its level, which decides the bird's field, and edits the basket only once
 * nomination, level and bird have been found.
 */
#include "basket_nominations.h"

#include "basket_nomination_text.h"
#include "register_tables.h"

#include "race/nomination_adding.h"
#include "race/race_nominations.h"

namespace registers {

namespace {

BasketNominationAdding refused(NominationAdd result, std::string message) { return {result, {std::move(message)}}; }

}

BasketNominationAdding addBasketNomination(const std::string& database, const BasketNominationDraft& draft)
{
    race::NominationAdding how;
    how.noRaceText = noBasketRaceText;
    how.noNameText = noNominationNameText;
    how.prizes = false;
    how.emptyValueIsZero = false;
    how.lengthCheck = false;
    how.workCopy = false;
    race::NominationDraft asDrafted;
    asDrafted.raceName = draft.race;
    asDrafted.name = draft.name;
    asDrafted.type = draft.type;
    asDrafted.level = draft.level;
    asDrafted.value = draft.value;
    // A draft without a race or a type skips this check and goes on to the engine's own, so a
    // missing entry is not hidden behind a message about length.
    if (!draft.race.empty() && !draft.type.empty())
        if (const auto tooLong = basketNominationLengthProblem(draft.level, draft.name))
            return refused(NominationAdd::TooLong, *tooLong);
    const race::NominationVerdict verdict = race::addRaceNomination(database, asDrafted, how);
    switch (verdict.fault) {
    case race::NominationFault::None: return {};
    case race::NominationFault::NoRace: return refused(NominationAdd::NoRace, verdict.message);
    case race::NominationFault::NoLevelOrType: {
        // Once for a missing level and once more for a missing type.
        BasketNominationAdding out{NominationAdd::NoLevelOrType, {}};
        // With only the type missing the list is {false, true} and gives one message; with both
        // missing the same text is there twice.
        for (bool missing : {verdict.levelMissing, verdict.typeMissing})
            if (missing)
                out.messages.push_back(verdict.message);
        return out;
    }
    case race::NominationFault::NoName: return refused(NominationAdd::NoName, verdict.message);
    case race::NominationFault::BadName: return refused(NominationAdd::BadName, verdict.message);
    case race::NominationFault::Used: return refused(NominationAdd::Used, verdict.message);
    // Both leave the switch for the BadValue return below. A name too long for a basketed bird has
    // already been returned as TooLong before the engine ran.
    case race::NominationFault::NotWholeNumber:
    case race::NominationFault::TooLong: break;
    }
    return refused(NominationAdd::BadValue, verdict.message);
}

std::vector<std::string> raceNominationNames(const std::string& database, const std::string& race)
{
    std::vector<std::string> names;
    for (const race::RaceNomination& nomination : race::raceNominations(database, race))
        names.push_back(nomination.name);
    return names;
}

BirdNoteOutcome nominateBird(const std::string& database, const BasketKey& bird, const std::string& nomName)
{
    store::Table nominations(database, nominationsTable);
    nominations.open();
    if (!nominations.findKey({bird.race, nomName}))
        return {BirdNote::NoNomination, noNominationText};
    const race::NominationLevel* level = basketNominationLevel(nominations.asString("NomsLevel"));
    if (!level)
        return {BirdNote::NoLevel, noLevelOfNominationText};
    store::Table basket(database, basketTable);
    basket.open();
    if (!findBasketRow(basket, bird))
        return {BirdNote::BirdGone, birdGoneText};
    basket.edit();
    // The name is taken from the row found, not from the argument. It replaces what the field
    // held, where a pool entry is appended.
    basket.setString(std::string(level->field), nominations.asString("NomName"));
    basket.post();
    return {};
}

}
