/*
 * Holds typed names to a stricter rule than listed ones: "YY" is refused when typed but passes
 * when listed, where only a name that is no folder name is refused.
 */
#include "organisation/organisation_name.h"

#include <gtest/gtest.h>

TEST(OrganisationName, TypedNamesAreChecked)
{
    struct Case { const char* what; QString name; bool accepted; };
    // Length counts characters, not bytes: thirty of U+00E9 take 60 bytes in UTF-8 and still pass.
    const Case cases[] = {
        {"plain", "Kestrels", true},
        {"thirty characters", QString(30, QLatin1Char('a')), true},
        {"thirty-one characters", QString(31, QLatin1Char('a')), false},
        {"thirty accented letters count as thirty", QString(30, QChar(0x00E9)), true},
        {"blank", "   ", false},
        {"the no-name mark", "YY", false},
        {"dot dot", "..", false},
        {"separator", "North/South", false},
        {"backslash", "North\\South", false},
        {"control character", QString("Tab\tName"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!organisation::organisationNameProblem(c.name).has_value(), c.accepted);
    }
}

TEST(OrganisationName, AListedNameIsRefusedOnlyWhenItIsNoFolderName)
{
    EXPECT_FALSE(organisation::listedNameProblem("YY").has_value());
    // Asserted, not expected, because the next line dereferences the optional, which must hold a
    // value.
    ASSERT_TRUE(organisation::listedNameProblem("../x").has_value());
    EXPECT_TRUE(organisation::listedNameProblem("../x")->contains("cannot be opened"));
}
