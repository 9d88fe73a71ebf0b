// Money as a Currency field keeps it: a whole number of ten-thousandths. Sums and
// balances stay in this form, so adding many amounts never drifts as doubles do.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

using Money = std::int64_t;                       // ten-thousandths
inline constexpr Money moneyScale = 10000;        // one unit of currency

// A decimal text ("12.5", "-3", " 7 ", "0.00005") as money. Beyond four decimals
// the amount is rounded half to even. Nothing for any other text, an empty one
// included, or an amount beyond 64 bits of ten-thousandths.
std::optional<Money> parseMoney(std::string_view text);

// Fixed notation with `decimals` (0..4) decimals and "." as the point, a cut
// fraction rounded half away from zero: 1234567 with 2 gives "123.46".
std::string moneyText(Money amount, int decimals);

// A real amount to the nearest ten-thousandth, a half to the even neighbour, as a
// currency value keeps it. Out-of-range amounts are the caller's to avoid.
Money moneyFromDouble(double amount);

// amount x numerator / denominator (denominator above 0) to the nearest
// ten-thousandth, a half to the even neighbour; worked out without a double.
Money scaledMoney(Money amount, std::int64_t numerator, std::int64_t denominator);

inline double moneyAsDouble(Money amount) { return static_cast<double>(amount) / moneyScale; }

}
