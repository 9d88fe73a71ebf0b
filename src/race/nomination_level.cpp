/*
 * Lookups over two fixed tables: digits and texts become pointers into the static level table,
 * which callers need not free, or codes, and unmatched input gets a defined answer.
 */
#include "nomination_level.h"

#include "level.h"

namespace race {

const NominationLevel* nominationLevelByDigit(int digit)
{
    if (digit < 1 || digit > static_cast<int>(kNominationLevels.size()))
        return nullptr;
    return &kNominationLevels[static_cast<size_t>(digit - 1)];
}

const NominationLevel* nominationLevelByText(const std::string& text)
{
    for (const NominationLevel& level : kNominationLevels)
        if (level.text == text)
            return &level;
    return nullptr;
}

int organisationNominationLevel(const std::string& organisationLevel)
{
    const std::optional<Level> level = findLevel(organisationLevel);
    // `Level` values count from 0 and digits from 1: value 2 gives digit 3.
    return level ? static_cast<int>(*level) + 1 : 4;
}

char nominationTypeCode(const std::string& typeText)
{
    for (size_t i = 0; i < kNominationTypes.size(); ++i)
        if (kNominationTypes[i] == typeText)
            return static_cast<char>('1' + i);
    return '1';
}

}
