// Reading typed co-ordinates: figures only, each field in its range, the first
// refused field named so the window can put the focus there.
#include "registers/coordinates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using registers::CoordinateField;
using Texts = std::array<std::string, 6>;

TEST(Coordinates, Accepted)
{
    // The texts run degrees, minutes, seconds for latitude, then the same for longitude.
    struct Case { const char* what; Texts texts; registers::Coordinates want; };
    // Each field is held to its own range, so the largest degrees may stand with the largest
    // minutes and seconds. Seconds stop short of 60, and 59.999 is still accepted.
    const Case cases[] = {
        {"the add window's example", {"30", "08", "52.17", "24", "37", "56.2"}, {{30, 8, 52.17}, {24, 37, 56.2}}},
        {"empty fields read 0", {"", "", "", "", "", ""}, {}},
        {"blanks around", {" 25 ", "30", " ", "28", "12 ", "0"}, {{25, 30, 0}, {28, 12, 0}}},
        {"the largest values", {"90", "59", "59.99", "180", "59", "59.999"}, {{90, 59, 59.99}, {180, 59, 59.999}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = registers::readCoordinates(c.texts);
        // This has to stop the test on failure, because the next line dereferences the value.
        ASSERT_TRUE(got.coordinates.has_value()) << got.message;
        EXPECT_EQ(*got.coordinates, c.want);
    }
}

TEST(Coordinates, RefusedWithTheField)
{
    const std::string figures = "Only Figures allowed in this field";
    struct Case { const char* what; Texts texts; CoordinateField field; std::string message; };
    // Degrees and minutes take whole numbers only; seconds may have a fraction, written with a
    // point and not a comma. A minus sign counts as a character that is not a figure, so it gets
    // that message and not the range one. In the last case `x` in the latitude minutes is named
    // ahead of 999 in the longitude degrees, since fields are reported in reading order.
    const Case cases[] = {
        {"a letter", {"30", "3a", "0", "24", "0", "0"}, CoordinateField::LatMinutes, figures},
        {"a fraction of a degree", {"30.5", "0", "0", "24", "0", "0"}, CoordinateField::LatDegrees, figures},
        {"a minus sign", {"30", "0", "-5", "24", "0", "0"}, CoordinateField::LatSeconds, figures},
        {"a comma", {"30", "0", "0", "24", "0", "5,5"}, CoordinateField::LongSeconds, figures},
        {"a lone point", {"30", "0", "0", "24", "0", "."}, CoordinateField::LongSeconds, figures},
        {"latitude beyond 90", {"91", "0", "0", "24", "0", "0"}, CoordinateField::LatDegrees,
         "Latitude degrees must be from 0 to 90"},
        {"longitude beyond 180", {"30", "0", "0", "181", "0", "0"}, CoordinateField::LongDegrees,
         "Longitude degrees must be from 0 to 180"},
        {"60 minutes", {"30", "0", "0", "24", "60", "0"}, CoordinateField::LongMinutes,
         "Longitude minutes must be from 0 to 59"},
        {"60 seconds", {"30", "0", "60", "24", "0", "0"}, CoordinateField::LatSeconds,
         "Latitude seconds must be less than 60"},
        {"the first of two is named", {"30", "x", "0", "999", "0", "0"}, CoordinateField::LatMinutes, figures},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = registers::readCoordinates(c.texts);
        EXPECT_FALSE(got.coordinates.has_value());
        EXPECT_EQ(got.field, c.field);
        EXPECT_EQ(got.message, c.message);
    }
}

TEST(Coordinates, NoneWhenLatitudeDegreesAreZero)
{
    // Latitude degrees alone decide: 30 minutes and 15 seconds do not count, nor does a longitude
    // of 28, while 25 degrees is enough even with longitude all zero.
    EXPECT_FALSE((registers::Coordinates{{0, 30, 15}, {28, 0, 0}}).hasCoordinates());
    EXPECT_TRUE((registers::Coordinates{{25, 0, 0}, {0, 0, 0}}).hasCoordinates());
}

}
