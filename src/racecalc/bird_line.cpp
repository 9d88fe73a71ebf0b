/*
 * Checks and tidies the fields of the bird line, working on the typed text alone and keeping no
 * state. The ring checks only answer whether the text is refused or which part is missing, while
 * the functions for leaving a field give back the text to show, with a message where one is
 * refused.
 */
#include "bird_line.h"

#include "entry_conversions.h"
#include "platform/ascii_case.h"

#include <algorithm>

namespace racecalc {

bool ringRefused(const std::string& typed)
{
    // The range from 'A' to 'z' also takes in the six signs between 'Z' and 'a', so "12_4" is
    // refused like "12A4", while "12-4" passes.
    return std::any_of(typed.begin(), typed.end(), [](char ch) { return ch >= 'A' && ch <= 'z'; });
}

bool lettersRefused(const std::string& typed)
{
    return std::any_of(typed.begin(), typed.end(), [](char ch) {
        return !((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' ');
    });
}

LeftTimeField leaveClockField(const std::string& typed, ClockPart part)
{
    if (typed.empty())
        return {"00", std::nullopt};
    const Reading number = readWholeNumber(typed);
    if (!number.value)
        return {typed, number.message};
    // "24" is refused as hours but taken as minutes or seconds.
    const double limit = part == ClockPart::Hours ? 23 : 59;
    if (*number.value > limit) {
        const char* text = part == ClockPart::Hours     ? hoursText
                         : part == ClockPart::Minutes ? minutesText
                                                      : secondsText;
        return {typed, std::string(text)};
    }
    // "7" becomes "07"; longer text stays as typed.
    return {typed.size() == 1 ? "0" + typed : typed, std::nullopt};
}

LeftTimeField leaveSexField(const std::string& typed)
{
    const std::string upper = platform::asciiUppered(typed);
    if (upper.empty() || upper == "C" || upper == "H")
        return {upper, std::nullopt};
    return {upper, std::string(sexText)};
}

std::optional<RingPart> missingRingPart(const std::string& ring, const std::string& letters,
                                        const std::string& year)
{
    if (ring.empty())
        return RingPart::Ring;
    if (letters.empty())
        return RingPart::Letters;
    if (year.empty())
        return RingPart::Year;
    return std::nullopt;
}

const char* missingRingPartText(RingPart part)
{
    switch (part) {
    case RingPart::Letters: return lettersNeededText;
    case RingPart::Year: return yearNeededText;
    // Ring leaves the switch for the last return, so the function has a text to give for every
    // value.
    case RingPart::Ring: break;
    }
    return ringNeededText;
}

std::string leaveNightField(const std::string& typed)
{
    if (typed.empty())
        return "00";
    return typed.size() == 1 ? "0" + typed : typed;
}

}
