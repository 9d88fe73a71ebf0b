// The night periods ("hh:mm:ss" dark hours) of a race and of a file merged into
// it: up to three distinct values each, compared position by position, and the
// replacement that gives one side's rows the other side's values. An empty value
// never matches and never replaces, so rows without a night period keep none.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace exchange {

using NightValues = std::vector<std::string>;   // at most three, none empty

// The first three distinct non-empty `NightTimeN` texts of the table from its
// first row, in its current order.
NightValues collectNightValues(store::Table& rows);

// The whole number of a value's first two characters; nothing when they are none.
std::optional<int> leadingHour(const std::string& night);

// The file's values by increasing leading hour (then text). Every value must
// have a leading hour (see leadingHour).
NightValues orderedByHour(NightValues values);

// True when any of the three positions differs (a missing value counts as empty).
bool nightValuesDiffer(const NightValues& race, const NightValues& file);

// `night` passed through the pairs from[i] -> to[i] in order, each comparing the
// result of the one before; a pair with an empty side is passed over.
std::string replacedNight(const std::string& night, const NightValues& from, const NightValues& to);

}
