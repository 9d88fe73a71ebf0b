/*
 * Converts amounts between text, doubles and a 64-bit count of ten-thousandths. Text is handled as
 * an unsigned magnitude with the sign kept apart, which leaves room for the most negative amount.
 * Parsing and scaling send a half to the even neighbour, while printing sends it away from zero.
 */
#include "money.h"
#include "platform/ascii_case.h"

#include <cmath>
#include <limits>

namespace store {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// value * 10 + digit, false on overflow.
bool pushDigit(std::uint64_t& value, char digit)
{
    const auto d = static_cast<std::uint64_t>(digit - '0');
    // Tested before multiplying, since unsigned arithmetic wraps silently: value * 10 + d fits
    // exactly when value is at most this quotient.
    if (value > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
        return false;
    value = value * 10 + d;
    return true;
}

}

std::optional<Money> parseMoney(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    int decimals = 0;
    bool digits = false, point = false;
    bool dropped = false;      // any non-zero digit past the half digit
    int half = -1;             // the fifth decimal, which decides the rounding
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!platform::isAsciiDigit(c))
            return std::nullopt;
        digits = true;
        // Later digits no longer enter the value but are still checked. "0.00015" leaves value 1
        // and half 5, and the odd 1 becomes 2; "0.00005" leaves an even 0, which stays.
        if (point && decimals == 4) {
            if (half < 0)
                half = c - '0';
            else
                dropped = dropped || c != '0';
            continue;
        }
        if (!pushDigit(value, c))
            return std::nullopt;
        decimals += point ? 1 : 0;
    }
    if (!digits)
        return std::nullopt;
    // "12.5" arrives here as 125 with one decimal and is padded to 125000.
    for (; decimals < 4; ++decimals)
        if (!pushDigit(value, '0'))
            return std::nullopt;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<Money>::max());
    if (value > limit + 1)   // the most negative amount is one further than the largest
        return std::nullopt;
    if (half > 5 || (half == 5 && (dropped || value % 2 == 1)))
        ++value;
    // Checked again because rounding may have added one; only a negative amount may reach limit +
    // 1.
    if (value > limit + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? static_cast<Money>(0 - value) : static_cast<Money>(value);
}

std::string moneyText(Money amount, int decimals)
{
    decimals = decimals < 0 ? 0 : decimals > 4 ? 4 : decimals;
    std::uint64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const bool negative = amount < 0;
    // Unsigned, so the most negative amount has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::uint64_t units = magnitude / step + (magnitude % step * 2 >= step ? 1 : 0);
    std::uint64_t fractionScale = 1;
    for (int i = 0; i < decimals; ++i)
        fractionScale *= 10;
    std::string text = std::to_string(units / fractionScale);
    if (decimals > 0) {
        std::string fraction = std::to_string(units % fractionScale);
        // The zeros in front matter: 10500 with two decimals has 105 units, and its fraction "5"
        // must become "05" to give "1.05".
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    // An amount that rounds to nothing loses its minus: -40 with two decimals gives "0.00".
    return negative && units != 0 ? "-" + text : text;
}

Money moneyFromDouble(double amount) { return static_cast<Money>(std::nearbyint(amount * moneyScale)); }

Money scaledMoney(Money amount, std::int64_t numerator, std::int64_t denominator)
{
    const __int128 product = static_cast<__int128>(amount) * numerator;
    __int128 quotient = product / denominator;
    const __int128 rest = product % denominator;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    // Division cuts towards zero, so the step outwards takes its sign from the product, as the
    // quotient may be 0: -2 x 1 / 3 gives 0, rest -2, and becomes -1. On an exact half, 5 / 2
    // stays 2 and 7 / 2 becomes 4.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return static_cast<Money>(quotient);
}

}
