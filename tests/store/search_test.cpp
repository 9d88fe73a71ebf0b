// Exact and nearest searches on whole keys and leading fields, in the order of
// the current index: descending, case-insensitive, numeric and date-time keys,
// and search text cut to the field's width like the rows.
#include "store_test_support.h"

#include "store/value.h"

#include <algorithm>

namespace {

using namespace storetest;
using store::Value;

class Search : public StoreTest {};

TEST_F(Search, BirdCases)
{
    create("Birds",
           birdDef({birdPrimary(),
                    ix("Vel Cape Town", "Velocity", Descending),
                    ix("Mem", "MemNo;Velocity;", Descending),
                    ix("NameCI", "NAME", CaseInsensitive),
                    ix("NameCS", "Name"),
                    ix("Club", "ClubName;Velocity;", CaseInsensitive, "Velocity"),
                    ix("Spes", "Position;")}));
    store::Table t(folder(), "Birds");
    t.open();
    appendRows(t, birdRows());

    const std::string none;   // not found: the cursor stays where it was
    struct Case {
        const char* what;
        const char* index;
        std::vector<Value> key;
        bool nearest;
        std::string want;
        bool wantEof = false;
    };
    const Case cases[] = {
        // primary key order: 1/C 10/A 10/B 2/A 2/B
        {"whole key", "", {"10", "B"}, false, "10/B"},
        {"leading field", "", {"10"}, false, "10/A"},
        {"missing", "", {"3"}, false, none},
        {"case counts on a case-sensitive key", "", {"10", "b"}, false, none},
        {"nearest on whole key", "", {"10", "AA"}, true, "10/B"},
        {"nearest on leading field, text order", "", {"11"}, true, "2/A"},
        {"nearest at an exact match", "", {"2", "A"}, true, "2/A"},
        {"nearest past the end", "", {"9"}, true, "2/B", true},
        // Vel, descending: 10/A 1350.25, 10/B 1300, 2/A 1200.5, 1/C 1100, 2/B 999
        {"descending exact", "vel cape town", {1300.0}, false, "10/B"},
        {"descending missing", "Vel Cape Town", {1250.0}, false, none},
        {"descending nearest is the next lower", "Vel Cape Town", {1250.0}, true, "2/A"},
        {"descending nearest before the first", "Vel Cape Town", {5000.0}, true, "10/A"},
        {"descending nearest past the end", "Vel Cape Town", {1.0}, true, "2/B", true},
        // Mem, both fields descending: 2/A 2/B 10/A 10/B 1/C
        {"descending leading field", "Mem", {"10"}, false, "10/A"},
        {"descending nearest on two fields", "Mem", {"10", 1310.0}, true, "10/B"},
        {"descending text nearest", "Mem", {"15"}, true, "10/A"},
        // NameCI: Adams adams2 brown Clark smith
        {"case-insensitive exact", "NameCI", {"ADAMS"}, false, "10/B"},
        {"case-insensitive exact, lower row", "nameci", {"SMITH"}, false, "2/A"},
        {"case-insensitive nearest", "NameCI", {"c"}, true, "2/B"},
        // NameCS: Adams Clark adams2 brown smith
        {"case-sensitive misses other case", "NameCS", {"ADAMS"}, false, none},
        {"case-sensitive nearest", "NameCS", {"c"}, true, "2/A"},
        // Club, case-insensitive, Velocity descending: Alpha 10/A 1/C; Rand/rand 10/B 2/A 2/B
        {"mixed options, leading field", "Club", {"RAND"}, false, "10/B"},
        {"mixed options, whole key", "Club", {"rand", 1200.5}, false, "2/A"},
        {"mixed options, nearest", "Club", {"Rand", 1250.0}, true, "2/A"},
        {"mixed options, nearest in another case", "Club", {"alpha", 2000.0}, true, "10/A"},
        // Spes: 1 10/B, 2 2/B, 3 2/A, 10 10/A, 30 1/C
        {"integer exact", "Spes", {std::int64_t{10}}, false, "10/A"},
        {"integer missing", "Spes", {std::int64_t{4}}, false, none},
        {"integer nearest compares numbers", "Spes", {std::int64_t{4}}, true, "10/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.setIndexName(c.index);
        t.first();
        t.next();
        const std::string before = birdKey(t);
        if (!c.nearest) {
            EXPECT_EQ(t.containsKey(c.key), !c.want.empty());
            EXPECT_EQ(birdKey(t), before);
        }
        const bool found = c.nearest ? t.findNearest(c.key) : t.findKey(c.key);
        if (c.want.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ(birdKey(t), before);
            continue;
        }
        if (!c.wantEof) {
            EXPECT_TRUE(found);
        }
        EXPECT_EQ(birdKey(t), c.want);
        EXPECT_EQ(t.eof(), c.wantEof);
    }
}

// A lookup loop finds a key and moves to the next row, again and again: each
// next row is the one the walk gives after the found row, in every order, and a
// find that misses leaves the cursor, and the row after it, where they were.
TEST_F(Search, NextAfterFindFollowsTheWalk)
{
    create("Birds",
           birdDef({birdPrimary(),
                    ix("Vel", "Velocity", Descending),
                    ix("Mem", "MemNo;Velocity;", Descending),
                    ix("NameCI", "NAME", CaseInsensitive),
                    ix("Club", "ClubName;Velocity;", CaseInsensitive, "Velocity"),
                    ix("Spes", "Position;")}));
    store::Table t(folder(), "Birds");
    t.open();
    appendRows(t, birdRows());

    struct Case {
        const char* what;
        const char* index;
        std::vector<Value> key;
        std::string want;   // empty: not found
        const char* flown = nullptr;   // the filter on Flown, if any
    };
    const Case cases[] = {
        {"whole key", "", {"10", "B"}, "10/B"},
        {"leading field of several rows", "", {"2"}, "2/A"},
        {"last row", "", {"2", "B"}, "2/B"},
        {"missing", "", {"3"}, ""},
        {"descending nullable lead", "Vel", {1300.0}, "10/B"},
        {"descending leading field", "Mem", {"10"}, "10/A"},
        {"case-insensitive", "NameCI", {"ADAMS"}, "10/B"},
        {"case-insensitive missing", "NameCI", {"jones"}, ""},
        {"mixed options, leading field", "Club", {"RAND"}, "10/B"},
        {"integer, last row", "Spes", {std::int64_t{30}}, "1/C"},
        // Spes with Flown Y: 1 10/B, 3 2/A, 10 10/A; 2/B is hidden.
        {"filtered, next past a hidden row", "Spes", {std::int64_t{1}}, "10/B", "Y"},
        {"filtered, key of a hidden row", "Spes", {std::int64_t{2}}, "", "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.setIndexName(c.index);
        if (c.flown)
            t.setFilter("Flown", std::string(c.flown));
        else
            t.clearFilter();
        const std::vector<std::string> walk = birdKeys(t);
        // The first find reads alone; once a next has followed, a find reads the next row along.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            t.first();
            const std::string before = birdKey(t);
            EXPECT_EQ(t.findKey(c.key), !c.want.empty());
            const std::string at = c.want.empty() ? before : c.want;
            EXPECT_EQ(birdKey(t), at);
            t.next();
            const auto it = std::find(walk.begin(), walk.end(), at);
            ASSERT_NE(it, walk.end());
            if (it + 1 == walk.end()) {
                EXPECT_TRUE(t.eof());
            } else {
                EXPECT_FALSE(t.eof());
                EXPECT_EQ(birdKey(t), *(it + 1));
            }
        }
    }
}

// The row read along with a find is not shown once another table object has
// changed or deleted it.
TEST_F(Search, NextAfterFindSeesWritesInBetween)
{
    create("Birds", birdDef({birdPrimary()}));
    store::Table t(folder(), "Birds");
    t.open();
    appendRows(t, birdRows());
    store::Table other(folder(), "Birds");
    other.open();
    // primary key order: 1/C 10/A 10/B 2/A 2/B
    for (int round = 0; round < 2; ++round) {   // the second find reads the next row along
        ASSERT_TRUE(t.findKey({"1", "C"}));
        t.next();
    }
    ASSERT_TRUE(t.findKey({"1", "C"}));
    ASSERT_TRUE(other.findKey({"10", "A"}));
    other.edit();
    other.setString("Name", "renamed");
    other.post();
    t.next();
    EXPECT_EQ(birdKey(t), "10/A");
    EXPECT_EQ(t.asString("Name"), "renamed");

    ASSERT_TRUE(t.findKey({"10", "A"}));
    ASSERT_TRUE(other.findKey({"10", "B"}));
    other.deleteRow();
    t.next();
    EXPECT_EQ(birdKey(t), "2/A");
}

// A check keeps to the filter and sees a row still being filled, as a find does.
TEST_F(Search, ContainsKeyKeepsToTheFilterAndPostsFirst)
{
    create("Birds", birdDef({birdPrimary()}));
    store::Table t(folder(), "Birds");
    t.open();
    appendRows(t, birdRows());
    t.setFilter("Flown", "Y");
    EXPECT_TRUE(t.containsKey({"10", "A"}));
    EXPECT_FALSE(t.containsKey({"2", "B"}));   // Flown N
    t.append();
    t.setValue("MemNo", "7");
    t.setValue("Letters", "Z");
    t.setValue("Flown", "Y");
    EXPECT_TRUE(t.containsKey({"7", "Z"}));
    EXPECT_EQ(t.state(), store::Table::State::Browse);
}

TEST_F(Search, KeyTextIsCutToFieldWidth)
{
    create("Codes", {"Codes",
                     {{"Code", store::FieldType::String, 5}, {"Name", store::FieldType::String, 20}},
                     {ix("", "Code", Primary)}});
    store::Table t(folder(), "Codes");
    t.open();
    appendRows(t, {{{"Code", std::string("ABCDF")}, {"Name", std::string("Second")}},
                   {{"Code", std::string("ABCDEXYZ")}, {"Name", std::string("First")}}});
    struct Case { const char* what; std::string key; bool nearest; };
    const Case cases[] = {
        {"exact", "ABCDEFGH", false},
        // Uncut, "ABCDEZZZ" would sort after ABCDE and land on ABCDF.
        {"nearest", "ABCDEZZZ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.first();
        t.next();
        EXPECT_TRUE(c.nearest ? t.findNearest({c.key}) : t.findKey({c.key}));
        EXPECT_EQ(t.asString("Code"), "ABCDE");
    }
}

TEST_F(Search, DateTimeKeysAreExact)
{
    create("Clock", {"Clock",
                     {{"Clocked", store::FieldType::DateTime, 0}, {"Ring", store::FieldType::String, 8}},
                     {ix("", "Clocked", Primary)}});
    const double day = store::encodeDate(2026, 3, 7);
    const double times[] = {day + store::encodeTime(6, 30, 0), day + store::encodeTime(6, 30, 1),
                            day + store::encodeTime(6, 30, 1, 1), day + 1};
    store::Table t(folder(), "Clock");
    t.open();
    for (int i = 0; i < 4; ++i)
        appendRows(t, {{{"Clocked", times[i]}, {"Ring", std::to_string(i)}}});

    EXPECT_TRUE(t.findKey({day + store::encodeTime(6, 30, 1)}));
    EXPECT_EQ(t.asString("Ring"), "1");
    EXPECT_TRUE(t.findNearest({day + store::encodeTime(6, 30, 0, 500)}));
    EXPECT_EQ(t.asString("Ring"), "1");
    EXPECT_TRUE(t.findNearest({day + 0.5}));
    EXPECT_EQ(t.asString("Ring"), "3");

    // A key read back from a row finds that row again: what a lookup in a second table does.
    std::vector<double> read;
    for (t.first(); !t.eof(); t.next())
        read.push_back(t.asDateTime("Clocked"));
    ASSERT_EQ(read.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(t.findKey({read[i]}));
        EXPECT_EQ(t.asString("Ring"), std::to_string(i));
    }
}

}
