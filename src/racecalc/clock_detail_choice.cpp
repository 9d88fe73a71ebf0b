#include "clock_detail_choice.h"

#include "store/table.h"
#include "store/value.h"

#include <cmath>

namespace racecalc {

ClockChoiceTexts clockChoiceTexts(const race::ClockDetailKey& detail)
{
    return {race::dateTimeText(detail.start), race::dateTimeText(detail.stop), race::dateTimeText(detail.release),
            race::dateText(detail.clockedDate), detail.night};
}

RaceClockDetails raceClockDetails(store::Table& clockDetails, const std::string& raceName)
{
    RaceClockDetails out;
    if (!clockDetails.findKey({raceName}))
        return out;
    const store::Value release = clockDetails.value("ReleaseDateTime");
    const double* days = std::get_if<double>(&release);
    if (days && store::decodeDateTime(*days).year != 1899)
        out.firstReleaseDate = std::floor(*days);
    out.only = race::ClockDetailKey::ofClockDetail(clockDetails);
    for (; !clockDetails.eof() && clockDetails.asString("RaceName") == raceName; clockDetails.next())
        ++out.count;
    if (out.count != 1)
        out.only.reset();
    return out;
}

std::optional<std::string> otherRaceProblem(const race::ClockDetailKey& picked, const std::string& raceName)
{
    if (picked.race == raceName)
        return std::nullopt;
    return "This Clock Detail belongs to the race " + picked.race + ". Please choose a Clock Detail of "
        + raceName + ".";
}

}
