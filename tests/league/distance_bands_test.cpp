/*
 * Pins which categories a distance counts in, with cases on both sides of each band edge and in
 * the overlaps.
 */
#include "league/distance_bands.h"

#include <gtest/gtest.h>

using league::Category;

TEST(DistanceBands, EdgesCompareAtFourDecimals)
{
    const auto S = Category::Short;
    const auto M = Category::Middle;
    const auto L = Category::Long;
    struct Case {
        std::optional<double> distance;
        std::vector<Category> want;
    };
    // Both edges lie outside their band: 299.9 is still Short alone and 400.01 is Middle alone.
    // 600.00994 rounds to 600.0099, below 600.01, and so stays in Middle.
    const Case cases[] = {
        {std::nullopt, {}},
        {0, {}},
        {99.9, {}},
        {99.90004, {}},      // 99.9000 after rounding
        {99.90006, {S}},     // 99.9001
        {299.9, {S}},
        {350, {S, M}},
        {400.00999, {M}},    // 400.0100: out of Short
        {400.01, {M}},
        {450, {M}},
        {499.9, {M}},
        {550, {M, L}},
        {600.00994, {M, L}},
        {600.01, {L}},
        {1250.5, {L}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance ? std::to_string(*c.distance) : "empty");
        EXPECT_EQ(league::categoriesOf(c.distance), c.want);
    }
}
