// Money in whole ten-thousandths: decimal texts read exactly, amounts shown to a
// number of decimals, and a Currency field read and written without a double.
#include "store_test_support.h"

#include "store/money.h"

#include <limits>

namespace {

using namespace storetest;
using store::FieldType;
using store::Money;

TEST(Money, TextsReadExactly)
{
    struct Case { const char* text; std::optional<Money> want; };
    const Case cases[] = {
        {"12.5", 125000},
        {" 7 ", 70000},
        {"-3", -30000},
        {"+0.0001", 1},
        {".5", 5000},
        {"0.00005", 0},          // half to even: down to 0
        {"0.00015", 2},          // half to even: up to 2
        {"0.000051", 1},         // past the half
        {"922337203685477.5807", std::numeric_limits<Money>::max()},
        {"-922337203685477.5808", std::numeric_limits<Money>::min()},
        {"922337203685477.5808", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(store::parseMoney(c.text), c.want);
    }
}

TEST(Money, TextsToTheDecimalsAsked)
{
    struct Case { Money amount; int decimals; const char* want; };
    const Case cases[] = {
        {1500000, 2, "150.00"},
        {1234567, 2, "123.46"},
        {1234500, 2, "123.45"},
        {50, 2, "0.01"},          // half away from zero
        {-50, 2, "-0.01"},
        {-49, 2, "0.00"},         // no minus on a shown zero
        {1234567, 4, "123.4567"},
        {1234567, 0, "123"},
        {std::numeric_limits<Money>::min(), 4, "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(store::moneyText(c.amount, c.decimals), c.want);
    }
}

TEST(Money, ScaledAndFromRealsHalfToEven)
{
    struct Case { Money amount; std::int64_t num, den; Money want; };
    const Case cases[] = {
        {10000000, 50, 100, 5000000},   // 1000 x 50%
        {5, 50, 100, 2},                // 2.5 ten-thousandths: down to even
        {7, 50, 100, 4},                // 3.5: up to even
        {-7, 50, 100, -4},
        {3, 1, 3, 1},
        {100000, 1, 3, 33333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " x " << c.num << "/" << c.den);
        EXPECT_EQ(store::scaledMoney(c.amount, c.num, c.den), c.want);
    }
    EXPECT_EQ(store::moneyFromDouble(1234.5678), 12345678);
}

class MoneyField : public StoreTest {};

TEST_F(MoneyField, ReadAndWrittenAsTenThousandths)
{
    create("Purse", {"Purse",
                     {{"Id", FieldType::Integer, 0}, {"C", FieldType::Currency, 0}, {"F", FieldType::Float, 0},
                      {"S", FieldType::String, 10}},
                     {ix("", "Id", Primary)}});
    store::Table t(folder(), "Purse");
    t.open();
    t.append();
    t.setInteger("Id", 1);
    EXPECT_EQ(t.asMoney("C"), 0);   // empty reads 0
    // A thousand times 0.1 is exactly 100 here; as doubles it is not.
    Money sum = 0;
    for (int i = 0; i < 1000; ++i)
        sum += *store::parseMoney("0.1");
    t.setMoney("C", sum);
    t.setMoney("F", 12345);
    t.setString("S", "2.50");
    t.post();
    t.close();

    t.open();
    t.first();
    EXPECT_EQ(t.asMoney("C"), 1000000);
    EXPECT_EQ(t.asCurrency("C"), 100.0);
    EXPECT_EQ(t.asMoney("F"), 12345);
    EXPECT_EQ(t.asMoney("S"), 25000);

    t.edit();
    t.setMoney("C", std::numeric_limits<Money>::max());   // the whole range, no double between
    EXPECT_EQ(t.asMoney("C"), std::numeric_limits<Money>::max());
    t.setString("S", "two");
    EXPECT_THROW(t.asMoney("S"), store::EngineError);
}

}
