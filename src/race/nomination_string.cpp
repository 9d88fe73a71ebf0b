/*
 * Converts between a chosen list of items and the seven per-level strings of "name#code" entries.
 * Building looks each item up and appends to its level's string; reading goes through one scanner,
 * which the split, the two listings and the removal share, so they agree on where an entry ends.
 * The scanner turns pool entries back into items by prefixing the level digit, and the name check
 * refuses names that this round trip would misread. Lengths are counted in characters, while the
 * scanner steps through bytes with UTF-8 boundaries in mind. No state is kept between calls.
 */
#include "nomination_string.h"

#include "nomination_level.h"
#include "store/field_values.h"
#include "store/text_encoding.h"
#include "store/text_format.h"

namespace race {

namespace {

constexpr size_t kRaceTemp2NominationWidth = 50;

bool startsCharacter(unsigned char ch)
{
    // A UTF-8 continuation byte has the form 10xxxxxx; any other byte begins a character.
    return (ch & 0xC0) != 0x80;
}

// Byte length of the character that starts at `at`.
size_t characterLength(const std::string& text, size_t at)
{
    size_t end = at + 1;
    while (end < text.size() && !startsCharacter(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

// Characters 2 and 3 (counted as characters, not bytes).
std::string secondAndThird(const std::string& text)
{
    if (text.empty())
        return {};
    const size_t second = characterLength(text, 0);
    if (second >= text.size())
        return {};
    const size_t third = second + characterLength(text, second);
    if (third >= text.size())
        return {};
    // From "1NP5R", `second` is 1 and `third` is 2, giving "NP"; a text under three characters
    // gives an empty string, which is no pool prefix.
    return text.substr(second, third + characterLength(text, third) - second);
}

bool poolPrefix(const std::string& two)
{
    return two == "NP" || two == "PP";
}

bool startsAsPoolEntry(const std::string& name)
{
    return name.compare(0, 2, "NP") == 0 || name.compare(0, 2, "PP") == 0;
}

// Blanks and control characters around a name do not count.
std::string trimmedName(const std::string& name)
{
    size_t b = 0, e = name.size();
    // The cast keeps bytes of 0x80 and up, which a signed char holds as negative, from passing as
    // blanks.
    while (b < e && static_cast<unsigned char>(name[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(name[e - 1]) <= ' ')
        --e;
    return name.substr(b, e - b);
}

struct RawEntry {
    NominationEntry entry;
    std::string raw;   // as it stands in the string, code and all
};

// The entries, and the text after the last one that is no entry.
std::vector<RawEntry> rawEntries(const std::string& text, int digit, std::string* rest = nullptr)
{
    // "Ann#1NPX#1" with digit 2 gives "Ann" with item "Ann", then "NPX" with item "2NPX"; the code
    // is a whole character, so the next name does not start inside one.
    std::vector<RawEntry> out;
    size_t at = 0;
    for (size_t hash; (hash = text.find('#', at)) != std::string::npos;) {
        const size_t codeAt = hash + 1;
        // A "#" at the very end yields an entry with an empty code, and the search then starts at
        // the text's end and stops.
        const size_t codeLength = codeAt < text.size() ? characterLength(text, codeAt) : 0;
        NominationEntry e;
        e.name = text.substr(at, hash - at);
        e.code = text.substr(codeAt, codeLength);
        e.item = startsAsPoolEntry(e.name) ? std::to_string(digit) + e.name : e.name;
        out.push_back({std::move(e), text.substr(at, codeAt + codeLength - at)});
        at = codeAt + codeLength;
    }
    if (rest)
        *rest = text.substr(at);
    return out;
}

}

std::string normalPoolItem(int digit, const std::string& poolName)
{
    return std::to_string(digit) + "NP" + poolName;
}

std::string progressivePoolItem(int digit, double stake)
{
    return std::to_string(digit) + "PP" + store::formatFloat(stake);
}

NominationStrings buildNominationStrings(const std::vector<std::string>& chosen,
                                         const std::vector<RaceNomination>& raceNominations)
{
    NominationStrings strings;
    for (const std::string& item : chosen) {
        // "2NPX" loses its digit and adds "NPX#1" to the string at index 1; the pool test comes
        // first, so such an item is never looked up as a name.
        if (poolPrefix(secondAndThird(item))) {
            if (const NominationLevel* level = nominationLevelByDigit(item[0] - '0'))
                strings[static_cast<size_t>(level->digit - 1)] += item.substr(1) + "#1";
            continue;
        }
        for (const RaceNomination& n : raceNominations) {
            if (n.name != item)
                continue;
            if (const NominationLevel* level = nominationLevelByText(n.level))
                strings[static_cast<size_t>(level->digit - 1)] += n.name + "#" + nominationTypeCode(n.type);
            // The first row of that name decides, even when its level text is unknown and nothing
            // was added.
            break;
        }
    }
    return strings;
}

std::vector<NominationEntry> splitNominationString(const std::string& text, int digit)
{
    std::vector<NominationEntry> out;
    for (RawEntry& e : rawEntries(text, digit))
        out.push_back(std::move(e.entry));
    return out;
}

std::optional<std::string> nominationLengthProblem(const std::vector<RaceNomination>& raceNominations,
                                                   const std::string& levelText, const std::string& newName)
{
    const NominationLevel* level = nominationLevelByText(levelText);
    if (!level)
        return std::nullopt;
    // The 2 stands for "#" and one code character: at width 30, three names of 8 characters come
    // to 30 and fit, and one more character is refused.
    size_t length = store::characterCount(trimmedName(newName)) + 2;
    for (const RaceNomination& n : raceNominations)
        if (n.level == levelText)
            length += store::characterCount(trimmedName(n.name)) + 2;
    if (length > static_cast<size_t>(level->width))
        return std::string(level->lengthMessage);
    return std::nullopt;
}

const NominationLevel* overlongNominationString(const NominationStrings& strings)
{
    for (const NominationLevel& level : kNominationLevels)
        if (store::characterCount(strings[static_cast<size_t>(level.digit - 1)]) > static_cast<size_t>(level.width))
            return &level;
    return nullptr;
}

std::optional<std::string> nominationNameProblem(const std::string& name)
{
    if (name.find('#') != std::string::npos)
        return "A Nomination Name may not have a - # - in it. Please correct";
    // In a race file an entry "PPX#2" reads as the pool item of "PPX"; in the
    // chosen list "1PPX" reads the same: either place makes a pool of the name.
    if (startsAsPoolEntry(name) || poolPrefix(secondAndThird(name)))
        return "A Nomination Name may not have NP or PP as its first two or its 2nd and 3rd characters: it would "
               "read as a Pool. Please correct";
    return std::nullopt;
}

std::vector<std::string> chosenNominationItems(const NominationStrings& row, const std::string& organisationLevel)
{
    std::vector<std::string> items;
    for (int digit = organisationNominationLevel(organisationLevel); digit <= 7; ++digit)
        for (const NominationEntry& e : splitNominationString(row[static_cast<size_t>(digit - 1)], digit))
            items.push_back(e.item);
    return items;
}

std::string raceTemp2NominationText(const NominationStrings& row, const std::string& organisationLevel)
{
    std::string text;
    for (int digit = organisationNominationLevel(organisationLevel); digit <= 7; ++digit)
        for (const NominationEntry& e : splitNominationString(row[static_cast<size_t>(digit - 1)], digit))
            text += e.name + " ";
    // Pool entries appear without their level digit, and the cut may fall inside a name.
    return store::cutText(text, static_cast<int>(kRaceTemp2NominationWidth));
}

NominationRemoval removeNominationEntries(const std::string& field, const std::string& name)
{
    std::string rest;
    // Digit 0 is harmless here, as only the name and the raw text are used, not the item.
    const std::vector<RawEntry> entries = rawEntries(field, 0, &rest);
    NominationRemoval out;
    // "Ann#1Bob#2Ann#3" without "Ann" becomes "Bob#2"; raw text is copied, so the codes of the
    // others survive.
    for (const RawEntry& e : entries) {
        if (e.entry.name == name)
            out.removed = true;
        else
            out.text += e.raw;
    }
    out.text += rest;
    if (!out.removed)
        out.text = field;
    return out;
}

}
