// Co-efficients as the league shows and stores its totals: written as a
// fixed-point text of at most 12 significant digits with two decimals and read
// back, so what is stored reads as printed. Both roundings go half away from
// zero on the decimal digits: 30.125 gives 30.13, and 1.005, stored just below,
// still gives 1.01 since its twelve digits are 1.00500000000.
#pragma once
#include <string>

namespace league {

// "123.46" for 123.456; "-0.00" never appears.
std::string centsText(double value);
// The value of centsText read back as a number.
double roundToCents(double value);

}
