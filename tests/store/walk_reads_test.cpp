// A long walk or a search copies out of each row only the fields its caller has
// read (and its order's): a field first read deep in a walk or after a search,
// an edit, a change of order and rows read ahead must still show every field as
// the file holds it.
#include "store_test_support.h"

namespace {

using namespace storetest;

constexpr int kBirds = 60;   // well past the first rows a walk reads whole

std::string memNo(int i) { return std::to_string(100 + i); }
std::string name(int i) { return "Name" + std::to_string(i); }
std::string club(int i) { return "Club" + memNo(i); }
std::int64_t position(int i) { return kBirds - i; }   // the reverse of the key order

class WalkReads : public StoreTest {
protected:
    void SetUp() override
    {
        create("Birds", birdDef({birdPrimary(), ix("ByPosition", "Position")}));
        m_birds.open();
        std::vector<Row> rows;
        for (int i = 0; i < kBirds; ++i)
            rows.push_back({{"MemNo", memNo(i)}, {"Letters", std::string("A")}, {"ClubName", club(i)},
                            {"Name", name(i)}, {"Position", position(i)}, {"Flown", std::string("N")}});
        appendRows(m_birds, rows);
        reopen();
    }
    void TearDown() override { m_birds.close(); }
    // A fresh opening: nothing read yet.
    void reopen()
    {
        m_birds.close();
        m_birds.open();
    }
    // Walks in key order reading MemNo alone up to row `stop` (0-based), where it stays.
    void walkNarrowlyTo(int stop)
    {
        m_birds.first();
        for (int i = 0; i < stop; ++i) {
            ASSERT_EQ(m_birds.asString("MemNo"), memNo(i));
            m_birds.next();
        }
        ASSERT_EQ(m_birds.asString("MemNo"), memNo(stop));
    }

    store::Table m_birds{folder(), "Birds"};
};

TEST_F(WalkReads, AFieldFirstReadDeepInAWalkIsEveryRowsOwn)
{
    struct Case { const char* what; int from; };
    const Case cases[] = {
        {"from the first row", 0},
        {"from a row past the first reads", 30},
        {"on the last row only", kBirds - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        int i = 0;
        for (m_birds.first(); !m_birds.eof(); m_birds.next(), ++i) {
            ASSERT_EQ(m_birds.asString("MemNo"), memNo(i));
            if (i >= c.from) {
                ASSERT_EQ(m_birds.asString("Name"), name(i));
                ASSERT_EQ(m_birds.asInteger("Position"), position(i));
                ASSERT_EQ(m_birds.asString("ClubName"), club(i));
            }
        }
        EXPECT_EQ(i, kBirds);
    }
}

TEST_F(WalkReads, AnEditDuringANarrowWalkKeepsTheFieldsItDidNotSet)
{
    walkNarrowlyTo(40);
    m_birds.edit();
    m_birds.setString("Flown", "Y");
    ASSERT_NO_THROW(m_birds.post());
    EXPECT_EQ(m_birds.asString("Name"), name(40));

    store::Table other(folder(), "Birds");
    other.open();
    ASSERT_TRUE(other.findKey({memNo(40), std::string("A")}));
    EXPECT_EQ(other.asString("Flown"), "Y");
    EXPECT_EQ(other.asString("Name"), name(40));
    EXPECT_EQ(other.asString("ClubName"), club(40));
    EXPECT_EQ(other.asInteger("Position"), position(40));
}

TEST_F(WalkReads, ANewOrderGoesOnFromTheCurrentRowsPlaceInIt)
{
    walkNarrowlyTo(40);
    m_birds.setIndexName("ByPosition");
    m_birds.next();
    ASSERT_FALSE(m_birds.eof());
    EXPECT_EQ(m_birds.asString("MemNo"), memNo(39));   // the next higher position
    m_birds.prior();
    m_birds.prior();
    EXPECT_EQ(m_birds.asString("MemNo"), memNo(41));
}

TEST_F(WalkReads, RowsAfterAnEditInANarrowWalkShowAFieldReadLater)
{
    walkNarrowlyTo(40);
    m_birds.edit();
    m_birds.setString("Flown", "Y");
    m_birds.post();
    for (int i = 41; i < kBirds; ++i) {
        m_birds.next();
        ASSERT_EQ(m_birds.asString("MemNo"), memNo(i));
        ASSERT_EQ(m_birds.asString("Name"), name(i));
        ASSERT_EQ(m_birds.asString("Flown"), "N");
    }
}

TEST_F(WalkReads, AFieldFirstReadAfterASearchIsTheFoundRowsAndTheNexts)
{
    walkNarrowlyTo(20);
    struct Case { const char* what; int row; const char* field; std::string (*want)(int); };
    const Case cases[] = {
        {"a search", 30, "Name", name},
        {"a search after a next, which reads the next row along", 45, "ClubName", club},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_birds.findKey({memNo(c.row), std::string("A")}));
        EXPECT_EQ(m_birds.asString(c.field), c.want(c.row));
        m_birds.next();
        EXPECT_EQ(m_birds.asString("MemNo"), memNo(c.row + 1));
        EXPECT_EQ(m_birds.asString(c.field), c.want(c.row + 1));
    }
}

}
