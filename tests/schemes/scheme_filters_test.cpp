// The bird filters of the points schemes as pure tests: who carries a nomination
// and who is in a bird group.
#include "schemes/scheme_filters.h"

#include <gtest/gtest.h>

namespace {

// Tests two filters as pure functions, with no tables: whether a nomination field carries a given
// name, and whether a bird's value falls in a group. Both tests run a table of cases and print the
// case on failure.
TEST(SchemeFilters, ANominationIsCarriedByItsExactNameWithPoolLettersAside)
{
    struct Case {
        const char* field;
        bool carries;
    };
    const Case cases[] = {
        {"Gold#1", true},         {"NPGold#1", true}, {"PPGold#1", true},  {"Silver#2Gold#1", true},
        {"gold#1", false},        {"Golden#1", false}, {"", false},        {"Gold", false},
        {"XGold#1Gold", false},   {"NPSilver#1", false},
    };
    // The name has to match in case, be followed by "#", and start the field or come after pool
    // letters or another entry. In "XGold#1Gold" the first Gold belongs to XGold and the second
    // has no "#", so neither counts.
    for (const Case& c : cases)
        EXPECT_EQ(schemes::carriesNomination(c.field, "Gold"), c.carries) << c.field;
}

TEST(SchemeFilters, ABirdGroupAdmitsItsValueItsTwoFigureFormOrEarlierYears)
{
    struct Case {
        const char* what;
        schemes::BirdGroup group;
        const char* value;
        bool emptyAdmitsNone;
        bool admits;
    };
    // A leading "<" asks for earlier years and leaves out the limit itself.
    const schemes::BirdGroup year2003{"Year", "2003"}, before2002{"Year", "<2002"};
    // Two-figure years are widened before they are compared: 80 becomes 2080, which is not before
    // 2050, while 81 becomes 1981, which is. A year or limit that is no number admits nothing.
    const Case cases[] = {
        {"the year", year2003, "2003", false, true},
        {"its two figures", year2003, "03", false, true},
        {"another year", year2003, "2004", false, false},
        {"before: 2001", before2002, "2001", false, true},
        {"before: 1998", before2002, "1998", false, true},
        {"before: 99 is 1999", before2002, "99", false, true},
        {"before: 2002 itself", before2002, "2002", false, false},
        {"before: 02 is 2002", before2002, "02", false, false},
        {"before: 2003", before2002, "2003", false, false},
        {"80 is 2080", {"Year", "<2050"}, "80", false, false},
        {"81 is 1981", {"Year", "<2050"}, "81", false, true},
        {"a year that is no number", before2002, "abc", false, false},
        {"a limit that is no number", {"Year", "<20x2"}, "1990", false, false},
        {"a cock", {"BirdSex", "C"}, "C", false, true},
        {"a hen in the cocks' group", {"BirdSex", "C"}, "H", false, false},
        {"empty contents under All", {"BirdSex", ""}, "", true, false},
        {"empty contents otherwise", {"BirdSex", ""}, "", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schemes::groupAdmits(c.group, c.value, c.emptyAdmitsNone), c.admits) << c.what;
}

}
