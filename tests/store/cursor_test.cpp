// Cursor moves: both walk directions and their ends, where the cursor stands
// after a post moved its row, after an append and after a delete, cancel, and
// the one-field filter.
#include "store_test_support.h"

#include <algorithm>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;

class Cursor : public StoreTest {
protected:
    // Birds with the primary key and a non-unique index on ClubName, open.
    void SetUp() override
    {
        create("Birds", birdDef({birdPrimary(), ix("ByClub", "ClubName")}));
        m_birds.open();
        appendRows(m_birds, birdRows());
    }
    void TearDown() override { m_birds.close(); }
    // Moves onto the row with this "MemNo/Letters" by walking the current order.
    void moveTo(const std::string& key)
    {
        for (m_birds.first(); !m_birds.eof(); m_birds.next())
            if (birdKey(m_birds) == key)
                return;
        FAIL() << "no row " << key;
    }

    store::Table m_birds{folder(), "Birds"};
};

TEST_F(Cursor, EmptyTableIsAtBothEnds)
{
    m_birds.emptyTable();
    for (auto move : {&store::Table::first, &store::Table::last}) {
        (m_birds.*move)();
        EXPECT_TRUE(m_birds.eof());
        EXPECT_TRUE(m_birds.bof());
        EXPECT_FALSE(m_birds.hasRow());
    }
}

TEST_F(Cursor, WalksBothWaysAndStopsAtTheEnds)
{
    const Keys order{"1/C", "10/A", "10/B", "2/A", "2/B"};
    EXPECT_EQ(birdKeys(m_birds), order);

    m_birds.first();
    EXPECT_FALSE(m_birds.eof());
    m_birds.prior();                 // before the first row: stays on it
    EXPECT_TRUE(m_birds.bof());
    EXPECT_EQ(birdKey(m_birds), "1/C");
    m_birds.next();
    EXPECT_FALSE(m_birds.bof());
    EXPECT_EQ(birdKey(m_birds), "10/A");

    m_birds.last();
    EXPECT_FALSE(m_birds.bof());
    EXPECT_EQ(birdKey(m_birds), "2/B");
    m_birds.next();                  // past the last row: stays on it
    EXPECT_TRUE(m_birds.eof());
    EXPECT_EQ(birdKey(m_birds), "2/B");
    m_birds.prior();
    EXPECT_FALSE(m_birds.eof());
    EXPECT_EQ(birdKey(m_birds), "2/A");
}

// Order by ClubName: Alpha 1/C 10/A, Rand 2/A 2/B, rand 10/B.
TEST_F(Cursor, StaysOnARowWhosePostMovedIt)
{
    // wantNext: the row after next(), "" when that is eof; wantPrior: after a prior() from there.
    struct Case { const char* what; std::string index, row, field, value, wantKey, wantNext, wantPrior; };
    const Case cases[] = {
        {"index field to the end", "ByClub", "1/C", "ClubName", "zulu", "1/C", "", "10/B"},
        {"index field to the front", "ByClub", "10/B", "ClubName", "Aardvark", "10/B", "1/C", "10/B"},
        {"primary key field", "", "1/C", "MemNo", "3", "3/C", "", "2/B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_birds.close();
        SetUp();   // fresh birds for each case
        m_birds.setIndexName(c.index);
        moveTo(c.row);
        m_birds.edit();
        m_birds.setString(c.field, c.value);
        m_birds.post();
        EXPECT_EQ(birdKey(m_birds), c.wantKey);
        m_birds.next();
        EXPECT_EQ(m_birds.eof(), c.wantNext.empty());
        if (!c.wantNext.empty()) {
            EXPECT_EQ(birdKey(m_birds), c.wantNext);
        }
        m_birds.prior();
        EXPECT_EQ(birdKey(m_birds), c.wantPrior);
    }
}

TEST_F(Cursor, AppendedRowTakesItsKeyPlace)
{
    appendRows(m_birds, {{{"MemNo", std::string("15")}, {"Letters", std::string("A")}}});
    EXPECT_EQ(birdKey(m_birds), "15/A");
    m_birds.next();
    EXPECT_EQ(birdKey(m_birds), "2/A");
    EXPECT_EQ(birdKeys(m_birds), (Keys{"1/C", "10/A", "10/B", "15/A", "2/A", "2/B"}));
}

TEST_F(Cursor, DeleteMovesToTheFollowingRow)
{
    moveTo("10/B");
    m_birds.deleteRow();
    EXPECT_EQ(birdKey(m_birds), "2/A");
    EXPECT_EQ(m_birds.recordCount(), 4);
    EXPECT_EQ(birdKeys(m_birds), (Keys{"1/C", "10/A", "2/A", "2/B"}));

    // Under another index the following row is that index's next one.
    m_birds.setIndexName("ByClub");
    moveTo("1/C");
    m_birds.deleteRow();
    EXPECT_EQ(birdKey(m_birds), "10/A");

    // Deleting every row leaves nothing to stand on.
    m_birds.first();
    while (!m_birds.isEmpty())
        m_birds.deleteRow();
    EXPECT_FALSE(m_birds.hasRow());
    EXPECT_EQ(m_birds.recordCount(), 0);
}

TEST_F(Cursor, CancelWritesNothing)
{
    moveTo("2/A");
    m_birds.edit();
    m_birds.setString("ClubName", "Changed");
    m_birds.cancel();
    EXPECT_EQ(m_birds.state(), store::Table::State::Browse);
    EXPECT_EQ(m_birds.asString("ClubName"), "Rand");

    m_birds.append();
    m_birds.setString("MemNo", "99");
    m_birds.cancel();
    EXPECT_EQ(m_birds.recordCount(), 5);

    m_birds.close();
    m_birds.open();
    ASSERT_TRUE(m_birds.findKey({"2", "A"}));
    EXPECT_EQ(m_birds.asString("ClubName"), "Rand");
}

TEST_F(Cursor, FilterOnOneField)
{
    struct Case { const char* what; std::string value; Keys want; };
    const Case cases[] = {
        {"settled races", "Y", {"10/A", "10/B", "2/A"}},
        {"text compared as stored", "y", {}},
        {"open races", "N", {"2/B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_birds.setFilter("Flown", c.value);
        EXPECT_EQ(birdKeys(m_birds), c.want);
        Keys back;
        for (m_birds.last(); !m_birds.bof(); m_birds.prior())
            back.insert(back.begin(), birdKey(m_birds));
        EXPECT_EQ(back, c.want);
    }
    m_birds.clearFilter();
    EXPECT_EQ(birdKeys(m_birds).size(), 5u);
}

}

TEST_F(Cursor, ABookmarkFindsItsRowAgainWhereverItWent)
{
    m_birds.setIndexName("ByClub");
    moveTo("2/B");
    const store::Bookmark mark = m_birds.bookmark();
    ASSERT_TRUE(mark.isSet());

    // The row moves in the order and other rows come before it.
    m_birds.edit();
    EXPECT_EQ(m_birds.bookmark(), mark);   // the row being edited is the same row
    m_birds.setString("ClubName", "Zulu");
    m_birds.post();
    appendRows(m_birds, {{{"MemNo", "0"}, {"Letters", "A"}, {"ClubName", "Aardvark"}}});
    m_birds.first();
    ASSERT_NE(m_birds.bookmark(), mark);

    const Keys order = birdKeys(m_birds);
    const auto at = std::find(order.begin(), order.end(), "2/B");
    ASSERT_TRUE(at != order.begin() && at != order.end());

    ASSERT_TRUE(m_birds.gotoBookmark(mark));
    EXPECT_EQ(birdKey(m_birds), "2/B");
    EXPECT_FALSE(m_birds.bof());
    EXPECT_FALSE(m_birds.eof());
    m_birds.prior();   // moves go on from there in the order
    EXPECT_EQ(birdKey(m_birds), *(at - 1));
    m_birds.next();
    m_birds.next();
    if (at + 1 == order.end())
        EXPECT_TRUE(m_birds.eof());
    else
        EXPECT_EQ(birdKey(m_birds), *(at + 1));
}

TEST_F(Cursor, ABookmarkOfARowGoneOrHiddenLeavesTheCursorWhereItWas)
{
    moveTo("10/B");
    const store::Bookmark gone = m_birds.bookmark();
    moveTo("2/A");
    const store::Bookmark hidden = m_birds.bookmark();
    ASSERT_TRUE(m_birds.gotoBookmark(gone));
    m_birds.deleteRow();
    moveTo("1/C");

    EXPECT_FALSE(m_birds.gotoBookmark(gone));
    EXPECT_EQ(birdKey(m_birds), "1/C");
    EXPECT_FALSE(m_birds.gotoBookmark(store::Bookmark{}));

    m_birds.setFilter("Flown", std::string("N"));
    EXPECT_FALSE(m_birds.gotoBookmark(hidden));   // 2/A is flown "Y"
    m_birds.clearFilter();
    EXPECT_TRUE(m_birds.gotoBookmark(hidden));
}

TEST_F(Cursor, ABookmarkMovePostsAnEditFirstAndANewRowHasNone)
{
    moveTo("1/C");
    const store::Bookmark first = m_birds.bookmark();
    moveTo("2/A");
    m_birds.edit();
    m_birds.setString("Name", "renamed");
    ASSERT_TRUE(m_birds.gotoBookmark(first));
    EXPECT_EQ(m_birds.state(), store::Table::State::Browse);
    moveTo("2/A");
    EXPECT_EQ(m_birds.asString("Name"), "renamed");

    m_birds.append();
    EXPECT_FALSE(m_birds.bookmark().isSet());
    m_birds.cancel();
    store::Table closed(folder(), "Birds");
    EXPECT_FALSE(closed.bookmark().isSet());
}

TEST_F(Cursor, TheChangeStampMovesWithEveryWriteToTheFile)
{
    store::Table other(folder(), "Birds");
    other.open();
    const std::uint64_t before = m_birds.changeStamp();
    EXPECT_EQ(other.changeStamp(), before);   // one file, one stamp
    moveTo("2/A");
    EXPECT_EQ(m_birds.changeStamp(), before);   // reading changes nothing
    other.first();
    other.edit();
    other.setString("Name", "x");
    other.post();
    EXPECT_NE(m_birds.changeStamp(), before);
    EXPECT_EQ(store::Table(folder(), "Birds").changeStamp(), 0u);
}

TEST_F(Cursor, OrderUsesTheOrderFieldsAndTheFilterField)
{
    m_birds.setIndexName("ByClub");
    EXPECT_TRUE(m_birds.orderUses("ClubName"));
    EXPECT_TRUE(m_birds.orderUses("memno"));   // the key breaks ties in a secondary order
    EXPECT_FALSE(m_birds.orderUses("Name"));
    m_birds.setFilter("Name", std::string("Adams"));
    EXPECT_TRUE(m_birds.orderUses("Name"));
    EXPECT_FALSE(m_birds.orderUses("Nothing"));
}
