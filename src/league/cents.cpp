#include "cents.h"

#include "store/text_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace league {

namespace {

constexpr int significant = 12;
// Beyond this the cents no longer fit a whole number; such totals do not occur.
constexpr double largest = 1e15;

}

std::string centsText(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= largest)
        return store::formatFixed(value, 2);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));   // d.ddddddddddde+xx
    std::string digits(1, buf[0]);
    digits.append(buf + 2, significant - 1);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    // The digits down to the cents, rounded on the one after.
    const int keep = exponent + 3;
    std::int64_t cents = 0;
    for (int i = 0; i < keep; ++i)
        cents = cents * 10 + (i < significant ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    if (keep >= 0 && keep < significant && digits[static_cast<std::size_t>(keep)] >= '5')
        ++cents;

    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", value < 0 && cents != 0 ? "-" : "",
                  static_cast<long long>(cents / 100), static_cast<long long>(cents % 100));
    return text;
}

double roundToCents(double value) { return store::parseFloat(centsText(value)).value_or(value); }

}
