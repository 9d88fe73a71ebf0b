/*
 * Rounds by way of the printed text; should that text not parse, the value stays unrounded.
 */
#include "cents.h"

#include "store/text_format.h"

namespace league {

namespace {

constexpr int significant = 12;

}

std::string centsText(double value) { return store::formatFixedHalfAway(value, 2, significant); }

double roundToCents(double value) { return store::parseFloat(centsText(value)).value_or(value); }

}
