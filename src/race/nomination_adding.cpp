/*
 * Adds one nomination to a race, or says why it may not be added. addRaceNomination runs its
 * checks in a fixed order (race, level and type, name, name already used, numbers, length) and
 * returns the first refusal, so the user sees one fault at a time. Nothing is written until they
 * have passed. The numbers parsed on the way then go into the nominations table and, when asked
 * for, into the work copy, both through writeNomination.
 */
#include "nomination_adding.h"

#include "nomination_string.h"
#include "race_nominations.h"
#include "store/table.h"
#include "store/field_values.h"
#include "store/text_format.h"

namespace race {

namespace {

const char* const placeFields[12] = {"P1st", "P2nd", "P3rd", "P4th", "P5th",  "P6th",
                                     "P7th", "P8th", "P9th", "P10th", "P11th", "P12th"};

struct Numbers {
    std::int64_t value = 0, total = 0;
    std::array<std::int64_t, 12> percentages{};
};

NominationVerdict refusal(NominationFault fault, std::string message)
{
    NominationVerdict v;
    v.fault = fault;
    v.message = std::move(message);
    return v;
}

// Spaces and control characters count as blank. The unsigned type matters: as signed values, bytes
// above 127 would be negative and an accented letter would pass for blank.
bool blank(const std::string& text)
{
    for (unsigned char ch : text)
        if (ch > ' ')
            return false;
    return true;
}

// The first number that is not whole, as the verdict names it; nothing when all are.
std::optional<NominationVerdict> readNumbers(const NominationDraft& draft, const NominationAdding& how,
                                             Numbers& numbers)
{
    const auto read = [](const std::string& text, std::int64_t& into) {
        const auto n = store::parseInteger(text);
        if (n)
            into = *n;
        return n.has_value();
    };
    const auto refuse = [](const std::string& text, NominationNumber number, int place) {
        NominationVerdict v = refusal(NominationFault::NotWholeNumber, "'" + text + "' is not a valid integer value");
        v.number = number;
        v.place = place;
        return v;
    };
    // The default applies to the value alone; an empty total or percentage is parsed as it stands.
    const std::string value = draft.value.empty() && how.emptyValueIsZero ? "0" : draft.value;
    if (!read(value, numbers.value))
        return refuse(value, NominationNumber::Value, 0);
    // Without prizes the total and percentages are not even parsed, so faulty text in them refuses
    // nothing.
    if (!how.prizes)
        return std::nullopt;
    if (!read(draft.total, numbers.total))
        return refuse(draft.total, NominationNumber::Total, 0);
    // Places are reported from 1, so a fault in percentages[0] names place 1; 0 is used for the
    // value and the total, which have no place.
    for (std::size_t i = 0; i < numbers.percentages.size(); ++i)
        if (!read(draft.percentages[i], numbers.percentages[i]))
            return refuse(draft.percentages[i], NominationNumber::Percentage, static_cast<int>(i) + 1);
    return std::nullopt;
}

// The caller must have put the table into append or edit first, as this only fills the fields and
// posts. Without prizes the total and place fields are not touched, so an edited row keeps what it
// held there.
void writeNomination(store::Table& table, const NominationDraft& draft, const std::string& name, const Numbers& n,
                     bool prizes)
{
    table.setString("RaceName", draft.raceName);
    table.setString("NomName", name);
    table.setString("NomsLevel", draft.level);
    table.setString("NomsType", draft.type);
    if (prizes) {
        table.setInteger("Total", n.total);
        for (std::size_t i = 0; i < n.percentages.size(); ++i)
            table.setInteger(placeFields[i], n.percentages[i]);
    }
    table.setInteger("Value", n.value);
    table.post();
}

}

std::string storedNominationName(const std::string& typed) { return store::cutText(typed, kNominationNameWidth); }

std::optional<std::string> nominationLengthCheck(const std::string& database, const std::string& raceName,
                                                 const std::string& level, const std::string& typedName)
{
    // The whole name counts, not the 10 characters kept: a name the level cannot
    // take is refused, not quietly cut to fit.
    return nominationLengthProblem(raceNominations(database, raceName), level, typedName);
}

NominationVerdict addRaceNomination(const std::string& database, const NominationDraft& draft,
                                    const NominationAdding& how)
{
    if (draft.raceName.empty())
        return refusal(NominationFault::NoRace, how.noRaceText);
    if (draft.level.empty() || draft.type.empty()) {
        NominationVerdict v = refusal(NominationFault::NoLevelOrType, kNominationLevelMissingText);
        v.levelMissing = draft.level.empty();
        v.typeMissing = draft.type.empty();
        return v;
    }
    // The cut name is used from here on for the checks, both key lookups and the stored rows. Two
    // long names alike in the 10 characters kept therefore count as the same nomination.
    const std::string name = storedNominationName(draft.name);
    if (blank(name))
        return refusal(NominationFault::NoName, how.noNameText);
    if (auto problem = nominationNameProblem(name))
        return refusal(NominationFault::BadName, *problem);

    store::Table nominations(database, kNominationsTable);
    nominations.open();
    if (nominations.findKey({draft.raceName, name}))
        return refusal(NominationFault::Used, kNominationUsedText);
    Numbers numbers;
    if (auto refused = readNumbers(draft, how, numbers))
        return *refused;
    if (how.lengthCheck)
        if (auto tooLong = nominationLengthCheck(database, draft.raceName, draft.level, draft.name))
            return refusal(NominationFault::TooLong, *tooLong);

    nominations.append();
    writeNomination(nominations, draft, name, numbers, how.prizes);
    if (how.workCopy) {
        store::Table temp(database, kNominationTempTable);
        temp.open();
        // A row already in the work copy under this key is overwritten, not added a second time;
        // unlike in the main table, it is no reason to refuse.
        if (temp.findKey({draft.raceName, name}))
            temp.edit();
        else
            temp.append();
        writeNomination(temp, draft, name, numbers, how.prizes);
    }
    NominationVerdict added;
    added.storedName = name;
    return added;
}

}
