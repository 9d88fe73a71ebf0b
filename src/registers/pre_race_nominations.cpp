#include "pre_race_nominations.h"

#include "bird_register.h"
#include "race/nomination_string.h"
#include "race/race_nominations.h"
#include "store/field_values.h"
#include "store/table.h"
#include "store/text_format.h"
#include "typed_text.h"

#include <optional>

namespace registers {

namespace {

const char* const placeFields[12] = {"P1st", "P2nd", "P3rd", "P4th", "P5th",  "P6th",
                                     "P7th", "P8th", "P9th", "P10th", "P11th", "P12th"};

struct Numbers {
    std::int64_t value = 0, total = 0;
    std::array<std::int64_t, 12> percentages{};
};

// The first number that is not whole, as the verdict names it; nothing when all are.
std::optional<NominationVerdict> readNumbers(const NominationDraft& draft, Numbers& numbers)
{
    const auto read = [](const std::string& text, std::int64_t& into) {
        const auto n = store::parseInteger(text);
        if (n)
            into = *n;
        return n.has_value();
    };
    const auto refuse = [](const std::string& text, NominationNumber number, int place) {
        NominationVerdict v;
        v.fault = NominationFault::NotWholeNumber;
        v.message = notWholeNumberText(text);
        v.number = number;
        v.place = place;
        return v;
    };
    const std::string value = draft.value.empty() ? "0" : draft.value;
    if (!read(value, numbers.value))
        return refuse(value, NominationNumber::Value, 0);
    if (!read(draft.total, numbers.total))
        return refuse(draft.total, NominationNumber::Total, 0);
    for (std::size_t i = 0; i < numbers.percentages.size(); ++i)
        if (!read(draft.percentages[i], numbers.percentages[i]))
            return refuse(draft.percentages[i], NominationNumber::Percentage, static_cast<int>(i) + 1);
    return std::nullopt;
}

NominationVerdict refusal(NominationFault fault, std::string message)
{
    NominationVerdict v;
    v.fault = fault;
    v.message = std::move(message);
    return v;
}

void writeNomination(store::Table& table, const NominationDraft& draft, const std::string& name, const Numbers& n)
{
    table.setString("RaceName", draft.raceName);
    table.setString("NomName", name);
    table.setString("NomsLevel", draft.level);
    table.setString("NomsType", draft.type);
    table.setInteger("Total", n.total);
    for (std::size_t i = 0; i < n.percentages.size(); ++i)
        table.setInteger(placeFields[i], n.percentages[i]);
    table.setInteger("Value", n.value);
    table.post();
}

}

std::string storedNominationName(const std::string& typed) { return store::cutText(typed, nominationNameWidth); }

std::optional<std::string> nominationLengthCheck(const std::string& database, const std::string& raceName,
                                                 const std::string& level, const std::string& typedName)
{
    return race::nominationLengthProblem(race::raceNominations(database, raceName), level,
                                         storedNominationName(typedName));
}

NominationVerdict addNomination(const std::string& database, const NominationDraft& draft)
{
    if (draft.raceName.empty())
        return refusal(NominationFault::NoRace, nominationNoRaceText);
    if (draft.level.empty() || draft.type.empty()) {
        NominationVerdict v = refusal(NominationFault::NoLevelOrType, nominationLevelMissingText);
        v.levelMissing = draft.level.empty();
        v.typeMissing = draft.type.empty();
        return v;
    }
    const std::string name = storedNominationName(draft.name);
    if (isBlank(name))
        return refusal(NominationFault::NoName, nominationNameMissingText);
    if (auto problem = race::nominationNameProblem(name))
        return refusal(NominationFault::BadName, *problem);

    store::Table nominations(database, race::kNominationsTable);
    nominations.open();
    if (nominations.findKey({draft.raceName, name}))
        return refusal(NominationFault::Used, nominationUsedText);
    Numbers numbers;
    if (auto refused = readNumbers(draft, numbers))
        return *refused;
    if (auto tooLong = nominationLengthCheck(database, draft.raceName, draft.level, draft.name))
        return refusal(NominationFault::TooLong, *tooLong);

    nominations.append();
    writeNomination(nominations, draft, name, numbers);
    store::Table temp(database, race::kNominationTempTable);
    temp.open();
    if (temp.findKey({draft.raceName, name}))
        temp.edit();
    else
        temp.append();
    writeNomination(temp, draft, name, numbers);

    NominationVerdict added;
    added.storedName = name;
    return added;
}

}
