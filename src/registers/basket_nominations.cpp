#include "basket_nominations.h"

#include "basket_nomination_text.h"
#include "bird_register.h"
#include "race/nomination_string.h"
#include "register_tables.h"
#include "typed_text.h"

namespace registers {

namespace {

BasketNominationAdding refused(NominationAdd result, std::string message) { return {result, {std::move(message)}}; }

}

BasketNominationAdding addBasketNomination(const std::string& database, const BasketNominationDraft& draft)
{
    if (draft.level.empty() || draft.type.empty()) {
        BasketNominationAdding out{NominationAdd::NoLevelOrType, {}};
        for (const std::string* missing : {&draft.level, &draft.type})
            if (missing->empty())
                out.messages.push_back(noLevelText);
        return out;
    }
    if (isBlank(draft.name))
        return refused(NominationAdd::NoName, noNominationNameText);
    if (const auto problem = race::nominationNameProblem(draft.name))
        return refused(NominationAdd::BadName, *problem);
    store::Table nominations(database, nominationsTable);
    nominations.open();
    if (nominations.findKey({draft.race, draft.name}))
        return refused(NominationAdd::Used, usedText);
    const std::string value = trimmedText(draft.value);
    if (!isWholeNumber(value))
        return refused(NominationAdd::BadValue, notWholeNumberText(draft.value));
    nominations.append();
    nominations.setString("RaceName", draft.race);
    nominations.setString("NomName", draft.name);
    nominations.setString("NomsType", draft.type);
    nominations.setString("NomsLevel", draft.level);
    nominations.setString("Value", value);
    nominations.post();
    return {};
}

std::vector<std::string> raceNominationNames(const std::string& database, const std::string& race)
{
    store::Table nominations(database, nominationsTable);
    nominations.open();
    std::vector<std::string> names;
    if (nominations.findKey({race}))
        for (; !nominations.eof() && nominations.asString("RaceName") == race; nominations.next())
            names.push_back(nominations.asString("NomName"));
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
    basket.setString(std::string(level->field), nominations.asString("NomName"));
    basket.post();
    return {};
}

}
