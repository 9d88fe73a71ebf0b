#include "nomination_level.h"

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
    if (organisationLevel == "Club")
        return 1;
    if (organisationLevel == "Divv")
        return 2;
    if (organisationLevel == "Fedd")
        return 3;
    return 4;
}

char nominationTypeCode(const std::string& typeText)
{
    for (size_t i = 0; i < kNominationTypes.size(); ++i)
        if (kNominationTypes[i] == typeText)
            return static_cast<char>('1' + i);
    return '1';
}

}
