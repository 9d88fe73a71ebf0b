/*
 * Turns what the walk noted into the text of one message box, or into nothing when no group, bird
 * or missing distance was noted. text() gathers a line for each passed group and bird, with the
 * reason worded by groupWhy or birdWhy, then prints as many as the limit allows. Members without a
 * distance follow under their own heading, because their birds were imported.
 */
#include "clock_import_report.h"

#include "clocks/passed_over_text.h"

namespace racecalc {

namespace {

std::string groupWhy(const PassedGroup& g)
{
    switch (g.why) {
    case PassedGroup::Why::UnknownMember: return "the Member/Flyer is not in the Member/Flyer Register";
    case PassedGroup::Why::UnknownRace: return "the race is not in the Race Program";
    case PassedGroup::Why::RaceNameRefused: return g.detail;
    }
    // Reached only by a value outside the cases above: a new reason without its own case would
    // leave the group's line ending in a bare comma.
    return {};
}

std::string birdWhy(const PassedBird& b)
{
    switch (b.why) {
    case PassedBird::Why::NotRegistered: return "not registered in the Member/Flyer's name";
    case PassedBird::Why::NoClockDetail: return "no Clock Detail of the race was chosen";
    case PassedBird::Why::NoClockTime: return "the clock gave no clock time";
    case PassedBird::Why::NoVelocity: return b.detail;
    }
    return {};
}

std::string memberAndRace(const std::string& memNo, const std::string& raceName)
{
    return "Member/Flyer " + memNo + ", race " + raceName;
}

}

std::optional<std::string> ClockImportReport::text() const
{
    if (groups.empty() && birds.empty() && withoutDistance.empty())
        return std::nullopt;
    std::string text;
    const auto line = [&text](const std::string& s) { text += (text.empty() ? "" : "\n") + s; };
    // Groups go in before birds, so when the limit cuts the list the birds drop out first.
    std::vector<std::string> passed;
    for (const PassedGroup& g : groups)
        passed.push_back(memberAndRace(g.memNo, g.raceName) + ": " + clocks::plural(g.birds, "bird", "birds") + ", "
                         + groupWhy(g));
    for (const PassedBird& b : birds)
        passed.push_back(memberAndRace(b.memNo, b.raceName) + ", bird " + b.letters + " " + b.year + " " + b.ringNo
                         + ": " + birdWhy(b));
    if (!passed.empty()) {
        line("These Electronic Clock Data were not imported:");
        for (std::size_t i = 0; i < passed.size() && i < clocks::passedOverLinesShown; ++i)
            line(passed[i]);
        // With a limit of 10 and 13 entries, ten lines are printed and this one counts the other
        // 3.
        if (passed.size() > clocks::passedOverLinesShown)
            line("and " + clocks::plural(static_cast<long long>(passed.size() - clocks::passedOverLinesShown), "more", "more"));
    }
    if (!withoutDistance.empty()) {
        line("Imported with a distance of 0 - enter the distance, then Re-Calculate Race:");
        for (const WithoutDistance& w : withoutDistance)
            line(memberAndRace(w.memNo, w.raceName));
    }
    return text;
}

}
