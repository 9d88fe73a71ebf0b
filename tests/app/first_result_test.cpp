// The README's first result at a club, on the user's path from an empty base
// folder to the printed result: the same stored distances and velocities and the
// same printed text on a desktop whose language writes a decimal comma as on an
// English one.
#include "first_result_fixture.h"
#include "scoped_locale.h"

// A figure's value never depends on the desktop's language: typed, computed,
// stored and printed, it is the same under a decimal comma, and with Turkish
// letters, as under C.
TEST_F(FirstResultTest, TheSameFiguresAreStoredAndPrintedOnCommaAndTurkishDesktopsAsOnAnEnglishOne)
{
    Outcome english;
    {
        const testsupport::ScopedLocale locale({"C"});
        ASSERT_TRUE(locale.taken());
        english = firstResult();
    }
    std::vector<std::pair<std::string, Outcome>> others;
    const auto runUnder = [&](const testsupport::ScopedLocale& locale) {
        if (!locale.taken())
            return false;
        SCOPED_TRACE(locale.name());
        others.emplace_back(locale.name(), firstResult());
        return true;
    };
    {
        const testsupport::CommaLocale locale;
        if (!runUnder(locale))
            GTEST_SKIP() << locale.reason();
    }
    {
        const testsupport::TurkishLocale locale;
        if (!runUnder(locale))
            GTEST_SKIP() << locale.reason();
    }

    const std::map<std::string, double> distances{{"101", 295.571}, {"102", 290.542}};
    const std::map<std::string, double> velocities{{"101", 1270.3625}, {"102", 1230.0677}};
    EXPECT_EQ(english.distances, distances);
    EXPECT_EQ(english.velocities, velocities);
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        EXPECT_EQ(other.distances, distances);
        EXPECT_EQ(other.velocities, velocities);

        const report::RenderedReport& printed = other.report;
        // The board's two birds, then the heading of the lofts that did not make it.
        EXPECT_EQ(printed.texts("DistanceText"), (QStringList{"295.571", "290.542", ""}));
        EXPECT_EQ(printed.texts("VelocityText"), (QStringList{"1270.3625", "1230.0677", ""}));
        EXPECT_EQ(printed.texts("QRDBText3"), (QStringList{"0:00", "7:37", ""}));
        EXPECT_EQ(printed.texts(printedAt).size(), 1);
        EXPECT_EQ(other.printed, english.printed);
        EXPECT_FALSE(other.printed.isEmpty());
    }
}
