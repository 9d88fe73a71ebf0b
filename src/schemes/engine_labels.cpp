/*
 * Decides where the member bird limits come from and turns label texts into numbers. A bad text
 * ends the reading with a problem and no limits, and the day is checked before the night.
 */
#include "engine_labels.h"

#include <charconv>

namespace schemes {

namespace {

// A whole number written as decimal text, nothing else around it.
std::optional<std::int64_t> wholeNumber(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading blank or plus sign and reports overflow, and the end check
    // refuses trailing text. So "12" gives 12, while "12a", " 12" and an empty text give nothing.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string notWhole(const char* which, const std::string& text)
{
    return std::string("The ") + which + " member bird limit \"" + text + "\" is not a whole number.";
}

}

LabelLimits memberLimitsFromLabels(const std::string& label1, const std::string& label2, const std::string& label3,
                                   const std::string& database)
{
    LabelLimits out;
    if (label1 != limitsHandedOver) {
        if (auto row = race::readMemberLimitRow(database); row && row->flagged)
            out.limits = row->limits;
        return out;
    }
    const auto day = wholeNumber(label2);
    const auto night = wholeNumber(label3);
    // An empty text also parses to nothing, so it must be told apart from a bad one here.
    if (!label2.empty() && !day) {
        out.problem = notWhole("day", label2);
        return out;
    }
    if (!label3.empty() && !night) {
        out.problem = notWhole("overnight", label3);
        return out;
    }
    race::MemberLimits limits;
    limits.day = day;
    // Without a night number the default of MemberLimits stays in place.
    if (night)
        limits.night = *night;
    out.limits = limits;
    return out;
}

}
