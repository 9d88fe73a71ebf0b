/*
 * Turns a clock detail's key into label texts and words the refusal of a detail picked from
 * another race.
 */
#include "clock_detail_choice.h"

namespace racecalc {

ClockChoiceTexts clockChoiceTexts(const race::ClockDetailKey& detail)
{
    return {race::dateTimeText(detail.start), race::dateTimeText(detail.stop), race::dateTimeText(detail.release),
            race::dateText(detail.clockedDate), detail.night};
}

std::optional<std::string> otherRaceProblem(const race::ClockDetailKey& picked, const std::string& raceName)
{
    // The names must match exactly; a difference in case alone is refused.
    if (picked.race == raceName)
        return std::nullopt;
    return "This Clock Detail belongs to the race " + picked.race + ". Please choose a Clock Detail of "
        + raceName + ".";
}

}
