/*
 * Pins how a co-efficient becomes two-decimal text and a rounded number, with one table of values
 * for the text and two direct checks for the number.
 */
#include "league/cents.h"

#include <gtest/gtest.h>

TEST(Cents, TwelveDigitsThenTwoDecimalsHalfAwayFromZero)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {123.456, "123.46"},
        {30.125, "30.13"},      // an exact tie goes up
        {0.625, "0.63"},
        {1.005, "1.01"},        // stored a hair below, twelve digits put it on the tie
        {2.675, "2.68"},
        {1000.0 / 3, "333.33"},
        {2000.0 / 3, "666.67"},
        {200, "200.00"},
        {0, "0.00"},
        {0.004, "0.00"},
        {0.005, "0.01"},
        {0.0004, "0.00"},
        {-1.005, "-1.01"},
        {-0.001, "0.00"},
        {99999999.995, "100000000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(league::centsText(c.value), c.text);
    }
    // EXPECT_EQ allows no tolerance, so the result has to be the very double the literal 123.46
    // stands for.
    EXPECT_EQ(league::roundToCents(123.456), 123.46);
    EXPECT_EQ(league::roundToCents(30.125), 30.13);
}
