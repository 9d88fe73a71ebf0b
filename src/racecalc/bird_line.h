// The field checks of the bird line, as plain rules: the ring takes figures, the
// letters take letters, the clock time's hours and minutes are read when they are
// left, the sex is "C", "H" or nothing, and ring, letters and year must be there
// before a clock time is typed. "TIME" as the colour makes a time-only bird.
#pragma once
#include <optional>
#include <string>

namespace racecalc {

inline constexpr const char* timeColour = "TIME";

inline constexpr const char* figuresOnlyText = "Only Figures allowed in this field";
inline constexpr const char* lettersOnlyText = "Only LETTERS allowed in this field";
inline constexpr const char* moreThanOneBirdText = "More than one bird found. Please select correct bird on left";
inline constexpr const char* ringNeededText = "RingNo/BandNo must be entered!";
inline constexpr const char* lettersNeededText = "Letters must be entered!";
inline constexpr const char* yearNeededText = "Year must be entered!";
inline constexpr const char* sexText = "Sex can only be C or H!";
inline constexpr const char* hoursText = "Hours cannot be more than 23 !";
inline constexpr const char* minutesText = "Minutes cannot be more than 59 !";
inline constexpr const char* secondsText = "Seconds cannot be more than 59 !";

// The ring number refuses any character from "A" to "z" (codes 65 to 122, which
// takes in "[", "^", "_" and the like as the check always has).
bool ringRefused(const std::string& typed);
// Letters and blanks only.
bool lettersRefused(const std::string& typed);

enum class ClockPart { Hours, Minutes, Seconds };

struct LeftTimeField {
    std::string text;                    // what the field shows after it is left
    std::optional<std::string> message;  // a refusal: the focus stays on the field
};

// Leaving an hours, minutes or seconds field: empty becomes "00"; above 23 (59)
// is refused; one figure gets a "0" before it; a text that is no whole number is
// refused with the conversion message.
LeftTimeField leaveClockField(const std::string& typed, ClockPart part);

// Leaving the sex field: the text in capitals, refused unless "C", "H" or empty.
LeftTimeField leaveSexField(const std::string& typed);

enum class RingPart { Ring, Letters, Year };

// The check on entering the clock time: the first of ring, letters and year that
// is empty; nothing when all three hold text.
std::optional<RingPart> missingRingPart(const std::string& ring, const std::string& letters,
                                        const std::string& year);
const char* missingRingPartText(RingPart part);

// A night field left: one character gets a "0" before it, empty becomes "00".
std::string leaveNightField(const std::string& typed);

}
