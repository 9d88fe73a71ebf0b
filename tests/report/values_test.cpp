// Number masks and the printed form of each field type: what the report's
// columns show for the values the result sheets hold.
#include "report/display_mask.h"
#include "report/field_text.h"
#include "store/value.h"

#include <gtest/gtest.h>

namespace {

// A '0' demands a digit and a '#' shows one only when needed, but a '#' left of a '0' in the
// decimals is filled as well: "####.##00" turns 1234.5 into 1234.5000, while "####.####" turns
// 87.25 into 87.25. The mask limits decimals, not integer digits.
TEST(DisplayMask, Cases)
{
    struct Case {
        const char* mask;
        double value;
        const char* want;
    };
    const Case cases[] = {
        {"####.##00", 1234.5, "1234.5000"},
        {"####.##00", 87.25, "87.2500"},
        {"####.##00", 1234.56785, "1234.5679"},   // rounds half away from zero
        {"####.##00", 0.5, ".5000"},              // no '0' before the point: no leading zero
        {"####.#00", 5.2, "5.200"},
        {"####.####", 87.25, "87.25"},            // '#' decimals drop trailing zeros
        {"####.####", 100, "100"},                //   and the point with them
        {"0.0000", 0, "0.0000"},
        {"###.###", 12.3456, "12.346"},
        {"####", 12345.6, "12346"},               // integer digits are never cut
        {"####", 0, ""},
        {"0", -3.4, "-3"},
        {"0.00", -0.001, "0.00"},                 // no sign on a value that rounds to zero
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999, "999"},
        {"R 0.00 each", 2.5, "R 2.50 each"},
        {"00000", 42, "00042"},
    };
    for (const Case& c : cases) {
        // Several cases share a mask, so the value joins it in the trace to tell them apart.
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(report::formatWithMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.want));
    }
}

// The field type, not the stored value alone, picks the form: the same double prints as a date
// under Date and as a plain number under Float.
TEST(FieldText, Cases)
{
    using store::FieldType;
    using store::Value;
    // Date and time are plain doubles that can be added, so day + clocked is the date-time
    // 03/07/2026 14:05:09. The day alone is midnight, and a DateTime then prints without a time.
    const double day = store::encodeDate(2026, 3, 7);
    const double clocked = store::encodeTime(14, 5, 9);
    struct Case {
        const char* what;
        FieldType type;
        // A default-made Value is an empty field and must print as nothing, even where a mask is
        // given that would format a number.
        Value value;
        // An empty mask leaves the form to the type: 12.5 as Currency gives 12.50, and 1234.5 as
        // Float gives 1234.5. A mask applies to numbers and is ignored on text.
        const char* mask;
        const char* want;
    };
    const Case cases[] = {
        {"empty text", FieldType::String, Value{}, "", ""},
        {"empty number with a mask", FieldType::Float, Value{}, "####.##00", ""},
        {"empty date, not 12/30/1899", FieldType::Date, Value{}, "", ""},
        {"text as stored", FieldType::String, Value{std::string(" 87.2500")}, "", " 87.2500"},
        {"mask ignored on text", FieldType::String, Value{std::string("87.25")}, "####.##00", "87.25"},
        {"integer", FieldType::Integer, Value{std::int64_t{9999999}}, "", "9999999"},
        {"integer with mask", FieldType::Integer, Value{std::int64_t{5}}, "0.00", "5.00"},
        {"float shortest", FieldType::Float, Value{1234.5}, "", "1234.5"},
        {"float with mask", FieldType::Float, Value{87.25}, "####.##00", "87.2500"},
        {"currency", FieldType::Currency, Value{12.5}, "", "12.50"},
        {"date", FieldType::Date, Value{day}, "", "03/07/2026"},
        {"time", FieldType::Time, Value{clocked}, "", "14:05:09"},
        {"date-time at midnight", FieldType::DateTime, Value{day}, "", "03/07/2026"},
        {"date-time", FieldType::DateTime, Value{day + clocked}, "", "03/07/2026 14:05:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(report::fieldText({c.type, c.value}, QString::fromUtf8(c.mask)),
                  QString::fromUtf8(c.want));
    }
}

}
