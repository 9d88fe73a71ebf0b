// Every field type written, closed, reopened and read back, and a field never
// written told apart from one holding zero.
#include "store_test_support.h"

#include "store/value.h"

#include <cmath>

namespace {

using namespace storetest;
using store::FieldType;
using store::Value;

// One field of each type beside the Id key, so a test can put a value in the field it is about and
// find the row again by number. S is five characters wide, which is what the cutting cases count
// against.
store::TableDef typesDef()
{
    return {"Types",
            {{"Id", FieldType::Integer, 0},
             {"S", FieldType::String, 5},
             {"I", FieldType::Integer, 0},
             {"F", FieldType::Float, 0},
             {"C", FieldType::Currency, 0},
             {"D", FieldType::Date, 0},
             {"T", FieldType::Time, 0},
             {"DT", FieldType::DateTime, 0}},
            {ix("", "Id", Primary)}};
}

// Reads the field through the accessor of its type, as callers do.
Value readTyped(const store::Table& t, const std::string& field)
{
    const auto& def = t.definition();
    // The accessor's return type decides which alternative the Value holds, and equality on a
    // variant compares the alternative before the number. An Integer field must therefore come
    // back as std::int64_t to equal an expected std::int64_t.
    switch (def.fields[def.fieldIndex(field)].type) {
    case FieldType::String: return t.asString(field);
    case FieldType::Integer: return t.asInteger(field);
    case FieldType::Float: return t.asFloat(field);
    case FieldType::Currency: return t.asCurrency(field);
    // Date, Time and DateTime all end here, since each is read as a day count with the time of day
    // as its fraction.
    default: return t.asDateTime(field);
    }
}

// The zero has to be of the alternative readTyped gives for the field: Value(0.0) and
// Value(std::int64_t{0}) are unequal. Only "I" gets the integer zero, so a further integer field
// passed here, Id included, would need its own case.
Value zeroOf(const std::string& field)
{
    return field == "I" ? Value(std::int64_t{0}) : Value(0.0);
}

// No table is made in SetUp; each test that needs one creates it, and the date encoding test works
// without any.
class Types : public StoreTest {};

// Each case gets a row of its own, written through one Table object and read back through a
// second. Both loops run over the same array and count Id up from 1, so the key alone ties a row
// to its case.
TEST_F(Types, EveryTypeRoundTrips)
{
    // This is day 46088, and the time below is 50709 seconds of 86400, about 0.5869. Their sum
    // serves both as a date-time and as input that a Date or a Time field must cut down to its own
    // part.
    const double march7 = store::encodeDate(2026, 3, 7);
    const double afternoon = store::encodeTime(14, 5, 9);
    struct Case { const char* what; const char* field; Value in; Value want; };
    // Widths count characters after conversion to UTF-8: "Kêrel Smit" keeps "Kêrel", five
    // characters in six bytes, and the stray bytes 80 and FC become the euro sign and ü before the
    // cut to five. 0.1 + 0.2 is slightly more than 0.3 in binary, so the currency case passes only
    // if the value is brought to four decimals.
    const Case cases[] = {
        {"text", "S", std::string("Smith"), std::string("Smith")},
        {"text cut to width", "S", std::string("ABCDEFGH"), std::string("ABCDE")},
        {"cut counts characters, not bytes", "S", std::string("K\xc3\xaarel Smit"), std::string("K\xc3\xaarel")},
        {"bytes that are no UTF-8 read as Windows-1252", "S", std::string("\x80M\xfcller"),
         std::string("\xe2\x82\xacM\xc3\xbcll")},
        {"a megabyte of stray bytes cut by characters", "S", std::string(1 << 20, '\xbf'),
         std::string("\xc2\xbf\xc2\xbf\xc2\xbf\xc2\xbf\xc2\xbf")},
        {"integer", "I", std::int64_t{42}, std::int64_t{42}},
        {"negative integer", "I", std::int64_t{-7}, std::int64_t{-7}},
        {"largest 32-bit", "I", std::int64_t{2147483647}, std::int64_t{2147483647}},
        {"integer given as text", "I", std::string("42"), std::int64_t{42}},
        {"float", "F", 12.5, 12.5},
        {"small negative float", "F", -0.001, -0.001},
        {"large float", "F", 1e10, 1e10},
        {"float given as text", "F", std::string("1234.5678"), 1234.5678},
        {"currency to 4 decimals", "C", 1234.5678, 1234.5678},
        {"currency is exact, not binary", "C", 0.1 + 0.2, 0.3},
        {"negative currency", "C", -5.25, -5.25},
        {"large currency", "C", 12345678.9012, 12345678.9012},
        {"date", "D", march7, march7},
        {"date before 1900", "D", store::encodeDate(1850, 6, 15), -18095.0},
        {"first day there is", "D", store::encodeDate(1, 1, 1), -693593.0},
        {"last day there is", "D", store::encodeDate(9999, 12, 31), 2958465.0},
        {"smallest 32-bit", "I", std::int64_t{-2147483648LL}, std::int64_t{-2147483648LL}},
        {"date keeps the day only", "D", march7 + 0.75, march7},
        {"date given as text", "D", std::string("03/07/2026"), march7},
        {"time", "T", afternoon, afternoon},
        {"time keeps the time of day only", "T", march7 + afternoon, afternoon},
        {"time given as text", "T", std::string("14:05:09"), afternoon},
        {"time to the millisecond", "T", store::encodeTime(23, 59, 59, 999), store::encodeTime(23, 59, 59, 999)},
        {"date-time", "DT", march7 + afternoon, march7 + afternoon},
    };
    create("Types", typesDef());
    {
        store::Table t(folder(), "Types");
        t.open();
        std::int64_t id = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            t.append();
            t.setInteger("Id", ++id);
            t.setValue(c.field, c.in);
            t.post();
        }
    }
    store::Table t(folder(), "Types");
    t.open();
    std::int64_t id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An assertion that stops the test, because after a failed search the checks below would
        // not be reading this case's row.
        ASSERT_TRUE(t.findKey({++id}));
        EXPECT_FALSE(t.isNull(c.field));
        const Value got = readTyped(t, c.field);
        // The first letter sorts the fields: C and F are left to the exact comparison, while D, T
        // and DT come here. The tolerance of 1e-9 day is about 0.09 ms, so a value off by a whole
        // millisecond still fails.
        if (std::holds_alternative<double>(c.want) && c.field[0] != 'C' && c.field[0] != 'F') {
            // Date-times may be kept to the millisecond; anything closer is the same moment.
            EXPECT_NEAR(std::get<double>(got), std::get<double>(c.want), 1e-9);
        } else {
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST_F(Types, DatesEncodeAsDayCountsFrom1899)
{
    struct Case { const char* what; double days; store::DateParts want; };
    // Day 0 is 12/30/1899, which makes 1 January 1900 day 2. Adding 31 days of January and 28 of
    // February gives 61 for 1 March, so no 29 February 1900 is counted.
    const Case cases[] = {
        {"day zero", 0.0, {1899, 12, 30, 0, 0, 0, 0}},
        {"first of 1900", 2.0, {1900, 1, 1, 0, 0, 0, 0}},
        {"after the missing 1900 leap day", 61.0, {1900, 3, 1, 0, 0, 0, 0}},
        {"leap day 2000", 36585.0, {2000, 2, 29, 0, 0, 0, 0}},
        {"date and time", 46088.0 + store::encodeTime(14, 5, 9), {2026, 3, 7, 14, 5, 9, 0}},
        {"half a day", 46088.5, {2026, 3, 7, 12, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& w = c.want;
        EXPECT_NEAR(store::encodeDate(w.year, w.month, w.day) + store::encodeTime(w.hour, w.minute, w.second),
                    c.days, 1e-9);
        // The parts are compared exactly, though 14:05:09 has no exact binary fraction: a decoder
        // that merely truncated could give 8 seconds and 999 milliseconds.
        const auto got = store::decodeDateTime(c.days);
        EXPECT_EQ(std::vector<int>({got.year, got.month, got.day, got.hour, got.minute, got.second, got.millisecond}),
                  std::vector<int>({w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond}));
    }
}

// Row 1 has only its key; row 2 holds zero in every field.
TEST_F(Types, EmptyReadsAsZeroButStaysDistinctFromZero)
{
    create("Types", typesDef());
    store::Table t(folder(), "Types");
    t.open();
    appendRows(t, {{{"Id", std::int64_t{1}}},
                   {{"Id", std::int64_t{2}}, {"I", std::int64_t{0}}, {"F", 0.0}, {"C", 0.0},
                    {"D", 0.0}, {"T", 0.0}, {"DT", 0.0}}});
    // Closing and opening again makes the checks run on rows fetched after a new opening, not on
    // the row just posted.
    t.close();
    t.open();
    const char* numeric[] = {"I", "F", "C", "D", "T", "DT"};

    ASSERT_TRUE(t.findKey({std::int64_t{1}}));
    EXPECT_TRUE(t.isNull("S"));
    EXPECT_EQ(t.asString("S"), "");
    for (const char* f : numeric) {
        SCOPED_TRACE(std::string("empty ") + f);
        EXPECT_TRUE(t.isNull(f));
        EXPECT_TRUE(store::isEmpty(t.value(f)));
        // As text an empty number is "", while its typed accessor gives plain zero. The typed
        // value alone thus cannot tell the two rows apart; isNull, isEmpty and the text can.
        EXPECT_EQ(t.asString(f), "");
        EXPECT_EQ(readTyped(t, f), zeroOf(f));
    }

    ASSERT_TRUE(t.findKey({std::int64_t{2}}));
    for (const char* f : numeric) {
        SCOPED_TRACE(std::string("zero ") + f);
        // Zero is a real value for the date types too: 12/30/1899 as a date and midnight as a
        // time.
        EXPECT_FALSE(t.isNull(f));
        EXPECT_FALSE(store::isEmpty(t.value(f)));
        EXPECT_EQ(readTyped(t, f), zeroOf(f));
    }
    EXPECT_EQ(t.asString("I"), "0");

    // Clearing a stored zero makes it empty again.
    t.edit();
    t.clearField("I");
    t.post();
    ASSERT_TRUE(t.findKey({std::int64_t{2}}));
    EXPECT_TRUE(t.isNull("I"));
}

// A value outside what the field's type holds is refused, naming the field and the
// table, and the row keeps what it had.
TEST_F(Types, ValuesTheFieldCannotHoldAreRefused)
{
    const double nan = std::nan("");
    struct Case { const char* what; const char* field; Value in; };
    // Several cases sit one step past a limit: 2147483647.5 would round to 2147483648, one above
    // the largest 32-bit integer, and days 2958466 and -693594 lie just outside the first and last
    // days that EveryTypeRoundTrips stores. For money, 1e15 times 10000 is 1e19, above the 64-bit
    // maximum of about 9.22e18.
    const Case cases[] = {
        {"huge real into an integer", "I", 1e300},
        {"huge negative real into an integer", "I", -1e300},
        {"NaN into an integer", "I", nan},
        {"just past 32 bits", "I", std::int64_t{2147483648LL}},
        {"just below 32 bits", "I", std::int64_t{-2147483649LL}},
        {"a half that rounds past 32 bits", "I", 2147483647.5},
        {"integer text past 32 bits", "I", std::string("2147483648")},
        {"integer text past 64 bits", "I", std::string("99999999999999999999")},
        {"NaN into a real", "F", nan},
        {"huge money", "C", 1e300},
        {"huge negative money", "C", -1e300},
        {"money past 64 bits of ten-thousandths", "C", 1e15},
        {"NaN money", "C", nan},
        {"day count of 1e18", "D", 1e18},
        {"day count of -1e18", "D", -1e18},
        {"the day after 12/31/9999", "D", 2958466.0},
        {"the day before 01/01/0001", "D", -693594.0},
        {"NaN date", "D", nan},
        {"time of a huge day count", "T", 1e18},
        {"date-time of 1e300", "DT", 1e300},
    };
    create("Types", typesDef());
    store::Table t(folder(), "Types");
    t.open();
    // The starting values are all non-zero, so a refusal that cleared or zeroed the field would
    // show.
    appendRows(t, {{{"Id", std::int64_t{1}}, {"I", std::int64_t{7}}, {"F", 1.5}, {"C", 2.5}, {"D", 3.0},
                    {"T", 0.25}, {"DT", 4.5}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(t.findKey({std::int64_t{1}}));
        // Taken afresh for each case because they all share this one row; a value wrongly accepted
        // in one case does not upset the comparison in the next.
        const Value before = t.value(c.field);
        t.edit();
        try {
            t.setValue(c.field, c.in);
            ADD_FAILURE() << "taken";
        } catch (const store::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + std::string(c.field) + "'"), std::string::npos) << e.what();
            EXPECT_TRUE(namesTable(e, "Types")) << e.what();
        }
        // The edit is still posted after the refusal, so anything the refused setValue had left in
        // the row would reach the table and be caught after reopening.
        t.post();
        t.close();
        t.open();
        ASSERT_TRUE(t.findKey({std::int64_t{1}}));
        EXPECT_EQ(t.value(c.field), before);
    }
}

}
