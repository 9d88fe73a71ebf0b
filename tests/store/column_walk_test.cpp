// The walk over a few fields: the same rows in the same order as a table object's
// walk (across its reads ahead, with ties), its writes and deletes and the writes
// it refuses, and another object's write seen in mid-walk.
#include "store_test_support.h"

#include "store/column_walk.h"

namespace {

using namespace storetest;
using Names = std::vector<std::string>;

class ColumnWalkTest : public StoreTest {
protected:
    // Birds by descending velocity; `count` birds whose velocities repeat, so most
    // rows tie with others and sort on by key.
    void SetUp() override { create("Birds", birdDef({birdPrimary(), ix("Fast", "Velocity", Descending)})); }
    void fill(int count)
    {
        std::vector<Row> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({{"MemNo", std::to_string(i % 10)},
                            {"Letters", "L" + std::to_string(i)},
                            {"Velocity", static_cast<double>(i % 7)},
                            {"Name", "bird" + std::to_string(i)},
                            {"Flown", std::string(i % 3 ? "Y" : "N")}});
        m_birds.open();
        appendRows(m_birds, rows);
        m_birds.setIndexName("Fast");
    }
    Names walkNames()
    {
        store::ColumnWalk walk(folder(), "Birds", "Fast", {"Name"});
        Names names;
        for (walk.first(); !walk.eof(); walk.next())
            names.push_back(walk.asString(0));
        return names;
    }

    store::Table m_birds{folder(), "Birds"};
};

TEST_F(ColumnWalkTest, GivesTheTablesRowsInTheIndexOrder)
{
    fill(300);   // several reads ahead, each ending inside a run of ties
    EXPECT_EQ(walkNames(), column(m_birds, "Name"));
    m_birds.emptyTable();
    EXPECT_TRUE(walkNames().empty());
    EXPECT_THROW(store::ColumnWalk(folder(), "Birds", "NoSuchIndex", {"Name"}), store::EngineError);
    EXPECT_THROW(store::ColumnWalk(folder(), "Birds", "Fast", {"NoSuchField"}), store::EngineError);
}

TEST_F(ColumnWalkTest, WritesItsFieldsAndWalksOnInOrder)
{
    fill(50);
    const Names order = column(m_birds, "Name");
    store::Transaction unit(m_birds);
    store::ColumnWalk walk(folder(), "Birds", "Fast", {"Name", "Position"});
    std::int64_t place = 0;
    Names seen;
    for (walk.first(); !walk.eof(); walk.next()) {
        seen.push_back(walk.asString(0));
        EXPECT_TRUE(walk.write({{1, ++place}}));
        EXPECT_FALSE(walk.write({{1, place}})) << "nothing to change";
        EXPECT_EQ(walk.asInteger(1), place);
    }
    EXPECT_EQ(seen, order);
    unit.commit();
    std::vector<std::string> want;
    for (int p = 1; p <= 50; ++p)
        want.push_back(std::to_string(p));
    EXPECT_EQ(column(m_birds, "Position"), want);
}

// Deleting as it goes, across reads ahead and runs of ties: every row is seen
// once, in order, and exactly the rows deleted are gone, or none when the unit
// is not committed.
TEST_F(ColumnWalkTest, DeletesRowsAsItWalksOn)
{
    fill(300);
    const Names order = column(m_birds, "Name");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        Names seen, kept;
        {
            store::Transaction unit(m_birds);
            store::ColumnWalk walk(folder(), "Birds", "Fast", {"Name", "Flown"});
            for (walk.first(); !walk.eof(); walk.next()) {
                seen.push_back(walk.asString(0));
                if (walk.asString(1) == "Y") {
                    kept.push_back(walk.asString(0));
                    continue;
                }
                walk.remove();
                EXPECT_THROW(walk.asString(0), store::EngineError) << "a deleted row is not read";
                EXPECT_THROW(walk.remove(), store::EngineError) << "nor deleted twice";
            }
            if (commit)
                unit.commit();
        }
        EXPECT_EQ(seen, order);
        EXPECT_EQ(column(m_birds, "Name"), commit ? kept : order);
    }
}

TEST_F(ColumnWalkTest, RefusesKeyAndOrderFieldsAndBadValuesWritingNothing)
{
    fill(3);
    store::ColumnWalk walk(folder(), "Birds", "Fast", {"Velocity", "MemNo", "Name", "Position"});
    walk.first();
    const std::vector<std::pair<std::size_t, store::Value>> refused[] = {
        {{0, 99.0}},                                      // orders the walk
        {{1, std::string("77")}},                         // part of the primary key
        {{2, std::string("changed")}, {3, std::string("not a number")}},   // a bad value stops the lot
    };
    for (const auto& values : refused)
        EXPECT_THROW(walk.write(values), store::EngineError);
    EXPECT_EQ(column(m_birds, "Name"), (Names{"bird2", "bird1", "bird0"}));
    EXPECT_EQ(column(m_birds, "Position"), (Names{"", "", ""}));
}

TEST_F(ColumnWalkTest, SeesAnotherObjectsWriteToARowAhead)
{
    fill(5);
    store::Table other(folder(), "Birds");
    other.open();
    store::ColumnWalk walk(folder(), "Birds", "Fast", {"Name", "Position"});
    walk.first();
    ASSERT_TRUE(other.findKey({std::string("0"), std::string("L0")}));   // the slowest: the walk's last
    other.edit();
    other.setInteger("Position", 42);
    other.post();
    std::string last;
    for (; !walk.eof(); walk.next())
        last = walk.asString(0) + "=" + walk.asString(1);
    EXPECT_EQ(last, "bird0=42");
}

}
