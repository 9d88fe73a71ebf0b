/*
 * Composes pool entries and checks that what is meant for a nomination field keeps within its
 * width.
 */
#include "basket_nomination_text.h"

#include "store/text_encoding.h"
#include "store/text_format.h"

namespace registers {

const race::NominationLevel* basketNominationLevel(const std::string& levelText)
{
    return race::nominationLevelByText(levelText);
}

std::string normalPoolEntry(const std::string& poolName) { return "NP " + poolName + "#1"; }

std::string progressivePoolEntry(double stake) { return "PP " + store::formatFloat(stake) + "#1"; }

std::optional<std::string> appendedEntry(const std::string& field, const std::string& entry)
{
    // Entries are joined without a separator: 21 characters and "PP 12.5#1" make exactly 30 and
    // fit, 22 are refused.
    std::string text = field + entry;
    if (store::characterCount(text) > static_cast<std::size_t>(basketNominationWidth))
        return std::nullopt;
    return text;
}

std::optional<std::string> basketNominationLengthProblem(const std::string& levelText, const std::string& name)
{
    const race::NominationLevel* level = basketNominationLevel(levelText);
    // A 28-character name passes and 29 gives the message; an unknown level gives nothing, however
    // long the name.
    if (!level || store::characterCount(name) + 2 <= static_cast<std::size_t>(basketNominationWidth))
        return std::nullopt;
    return std::string(level->lengthMessage);
}

}
