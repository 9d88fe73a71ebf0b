// The rules both union award families apply to one bird of one club race: the
// ring year made four digits, the age group against the engine's year, the
// distance classes, the CRPU award places and points, and the UPR counting birds
// and top-fifth percentage. Plain arithmetic, no tables.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

// The ring year as four digits: two digits above 80 get "19" in front, 80 and
// below "20"; four digits stay. Nothing for any other text (empty, three digits,
// letters): such a bird has no age and earns nothing.
std::optional<int> fourDigitRingYear(const std::string& year);

enum class AwardAge { Young, Yearling, Old };

// CRPU: the engine's year Y is young, Y - 1 yearling, earlier old. Nothing for a
// year later than Y or no year at all.
std::optional<AwardAge> crpuAge(const std::string& year, int currentYear);
// UPR: Y is young, earlier old (yearlings are old). Nothing as above.
std::optional<AwardAge> uprAge(const std::string& year, int currentYear);

enum class DistanceClass { Short, Mid, Long };
inline constexpr std::array<DistanceClass, 3> distanceClasses = {DistanceClass::Short, DistanceClass::Mid,
                                                                 DistanceClass::Long};
// Which classes a distance falls in; they overlap, so a bird can be in two.
using ClassSet = std::array<bool, 3>;

// CRPU classes by age (yearlings as old birds). The upper bounds compare the
// distance rounded to a whole number, a half going to the even neighbour.
ClassSet crpuClasses(AwardAge age, double distance);
// UPR classes, on the distance as it is; young birds have no mid class.
ClassSet uprClasses(AwardAge age, double distance);

// Places awarded in a club race of this many members: 0 (none) for 2 or fewer,
// then 7, 11, 15, 19 and 25 from 20 members on.
int crpuAwardPlaces(std::int64_t clubMembers);

// (places + 1 - position) + distance / 100 + birds / 100, to two decimals.
double crpuAwardPoints(int places, std::int64_t position, double distance, std::int64_t clubPigeons);

// The value rounded the way it is shown with this many decimals (fixed-point
// text read back), so that the stored number and its text agree.
double roundedTo(double value, int decimals);
// The fixed-point text itself.
std::string fixedText(double value, int decimals);

// UPR counting birds Q of a member who shipped this many: 2 up to 20, then one
// more per ten begun (21-30: 3 ... 81-90: 9, 91-100: 10, and so on).
int uprCountingBirds(std::int64_t birdsShipped);

// position * 100 / birds when the position lies in the race's top fifth
// (position < birds * 20 / 100, strictly); nothing otherwise, also for a race
// without birds or a bird without a place.
std::optional<double> topFifthPercentage(std::int64_t position, std::int64_t birds);

}
