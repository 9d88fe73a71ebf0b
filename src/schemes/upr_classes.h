// The rules the UPR loft, ace and team competitions share: a bird's age class by
// its year, the distance classes of a race, the nomination items a bird carries
// for a competition, the sub-competitions a row goes to and the team score.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

enum class AgeClass { Young, Yearling, Old };

// Young in the current year, yearling in the year before, old earlier. Four digits,
// or two read as 19xx above 80 and 20xx otherwise. Nothing for a year in the
// future or a text that is no such year (a failed row's "No").
std::optional<AgeClass> ageClass(const std::string& year, int currentYear);

// The distance to a whole number, halves up: 349.5 gives 350, 349.4 gives 349.
std::int64_t roundedDistance(double distance);

// Classes of a rounded distance: mid under 350, long from 350, marathon from 475
// (a marathon distance is long too).
struct DistanceClasses {
    bool mid = false, long_ = false, marathon = false;
};
DistanceClasses classesOfDistance(std::int64_t rounded);

// The items of a `NominationString` that are the nomination `name` with type
// `code` ("6" loft, "4" team); an entry cut short before its code matches nothing.
int nominationItems(const std::string& nominationString, const std::string& name, const std::string& code);

// `SchemeSubName`s a member's or bird's row goes to, in writing order.
std::vector<const char*> loftSubCompetitions(AgeClass age, DistanceClasses d);
std::vector<const char*> aceSubCompetitions(AgeClass age, DistanceClasses d);
std::vector<const char*> teamSubCompetitions(AgeClass age, DistanceClasses d);

// A member's team score before the birds sent are taken off: with T10 and T20 ten
// and twenty per cent of the race's birds (real numbers) and p each bird's level
// position, fastest first:
//   birds        nominated member                          not nominated
//   1st, 2nd     +15 when p <= T10; +10 when T10 <= p <= T20   +5 when p <= T20
//   3rd to 5th   +10 when p <= T20                          nothing
//   6th on       nothing                                    +5 when p <= T20
std::int64_t teamScore(bool nominated, std::int64_t levelPigeons, const std::vector<std::int64_t>& positions);

}
