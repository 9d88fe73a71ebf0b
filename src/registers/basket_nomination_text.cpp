#include "basket_nomination_text.h"

#include "store/text_format.h"

namespace registers {

namespace {

// Characters, not bytes: a field's width counts characters.
std::size_t characterCount(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char ch : text)
        n += (ch & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}

const race::NominationLevel* basketNominationLevel(const std::string& levelText)
{
    return race::nominationLevelByText(levelText);
}

std::string normalPoolEntry(const std::string& poolName) { return "NP " + poolName + "#1"; }

std::string progressivePoolEntry(double stake) { return "PP " + store::formatFloat(stake) + "#1"; }

std::optional<std::string> appendedEntry(const std::string& field, const std::string& entry)
{
    std::string text = field + entry;
    if (characterCount(text) > static_cast<std::size_t>(basketNominationWidth))
        return std::nullopt;
    return text;
}

std::optional<std::string> basketNominationLengthProblem(const std::string& levelText, const std::string& name)
{
    const race::NominationLevel* level = basketNominationLevel(levelText);
    if (!level || characterCount(name) + 2 <= static_cast<std::size_t>(basketNominationWidth))
        return std::nullopt;
    return std::string(level->lengthMessage);
}

}
