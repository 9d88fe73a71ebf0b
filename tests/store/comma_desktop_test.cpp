// Number texts on a desktop whose language writes a decimal comma: the same as on
// an English one, written, read, stored and refused alike.
#include "store_test_support.h"

#include "scoped_locale.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace storetest;

// Each `got` is worked out while the table of cases is being built, so the locale has to be taken
// before it.
TEST(CommaDesktop, NumberTextsKeepTheirPoint)
{
    testsupport::CommaLocale comma;
    // Where no comma locale can be had, the checks would pass without showing anything, so the
    // test skips.
    if (!comma.taken())
        GTEST_SKIP() << comma.reason();
    struct Case { const char* what; std::string got, want; };
    // -1e70 is no exact power of ten as a double, so only its first four characters are compared.
    // In the half-away rows a 5 follows the last place kept and rounds up: 295.5705 gives 295.571.
    const Case cases[] = {
        {"shortest form", store::formatFloat(1270.3625), "1270.3625"},
        {"fifteen digits", store::formatFloat(1234.56789012345), "1234.56789012345"},
        {"fixed", store::formatFixed(295.234, 3), "295.234"},
        {"fixed money", store::formatFixed(62.5, 2), "62.50"},
        {"fixed, longer than 64 figures", store::formatFixed(-1e70, 1).substr(0, 4), "-100"},
        {"half away", store::formatFixedHalfAway(1270.36245, 4, 15), "1270.3625"},
        {"half away, three places", store::formatFixedHalfAway(295.5705, 3, 15), "295.571"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
    EXPECT_EQ(store::parseFloat("295.571"), 295.571);
    EXPECT_EQ(store::readNumberText("1270.3625"), 1270.3625);
    // Refused whole, not read as 2 up to the comma.
    EXPECT_EQ(store::parseFloat("2,50"), std::nullopt);
}

TEST(CommaDesktop, ReadingTheProgramsOwnTexts)
{
    struct Case { const char* text; double want; };
    // Text without a number reads as 0 here. Range is judged on the whole value, not the exponent
    // alone: 1000e-310 is 1e-307, which a double still holds.
    const Case cases[] = {
        {"12.5", 12.5}, {"-3", -3}, {"+7.25", 7.25}, {"0.0001", 0.0001}, {"", 0}, {"km", 0},
        {"1e400", std::numeric_limits<double>::infinity()}, {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0}, {"0.001e-400", 0}, {"1000e-310", 1e-307}, {"INF", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(store::readNumberText(c.text), c.want);
    }
    // NaN equals nothing, itself included, so it can't be a row of the table.
    EXPECT_TRUE(std::isnan(store::readNumberText("NAN")));
    // A number past the largest double, written out in figures, as strtod read it.
    EXPECT_EQ(store::parseFloat("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
    // 1e-401 written out is too small for a double and gives 0, not a refusal.
    EXPECT_EQ(store::parseFloat("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(store::parseInteger("+5"), 5);
}

class CommaDesktopTable : public StoreTest {};

TEST_F(CommaDesktopTable, AFloatFieldTakesAndGivesItsTextWithAPointAndRefusesAComma)
{
    testsupport::CommaLocale comma;
    if (!comma.taken())
        GTEST_SKIP() << comma.reason();
    create("Birds", birdDef({birdPrimary()}));
    store::Table birds(folder(), "Birds");
    birds.open();
    appendRows(birds, {{{"MemNo", "101"}, {"Letters", "ZA"}, {"Velocity", "1270.3625"}}});
    ASSERT_TRUE(birds.findKey({"101", "ZA"}));
    EXPECT_EQ(birds.asFloat("Velocity"), 1270.3625);
    EXPECT_EQ(birds.asString("Velocity"), "1270.3625");
    birds.edit();
    try {
        birds.setString("Velocity", "1270,3625");
        ADD_FAILURE() << "a comma was taken";
    } catch (const store::EngineError& e) {
        // `rfind` from position 0 tests the start only, so the message may go on after this
        // sentence.
        EXPECT_EQ(std::string(e.what()).rfind("'1270,3625' is not a valid floating point value.", 0), 0u) << e.what();
    }
    // Ends the edit, so the next check reads the stored value.
    birds.cancel();
    EXPECT_EQ(birds.asFloat("Velocity"), 1270.3625);
}

}
