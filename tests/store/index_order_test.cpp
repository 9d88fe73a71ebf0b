// Walk order under every index option: primary key, append order, descending
// (all fields or one), case-insensitive, ties, and field lists as the catalogue
// writes them. The five birds are appended in an order no index shares.
#include "store_test_support.h"

#include <algorithm>

namespace {

using namespace storetest;
using store::IndexDef;
using Keys = std::vector<std::string>;

class IndexOrder : public StoreTest {};

// Each case builds its own table, so the five keys in a result can come only from that case's rows
// and indexes. The checks are EXPECTs, so a wrong order does not stop the backward walk or the
// cases after it.
TEST_F(IndexOrder, Cases)
{
    const IndexDef pk = birdPrimary();
    // Used with and without the primary key, so that only the rule for ties differs: 2/A and 2/B
    // share a club and come out in key order with it, but as 2/B, 2/A, the order they were
    // appended in, without it.
    const IndexDef byClub = ix("ByClub", "ClubName");
    const IndexDef byNameCs = ix("ByName", "name;");
    struct Case {
        const char* what;
        std::vector<IndexDef> indexes;
        // Empty together with fieldNames, it asks for the primary key, or for append order where
        // the table has none.
        std::string indexName;       // used unless fieldNames is set
        std::string fieldNames;
        // The forward walk; the backward one is derived from it.
        Keys want;
    };
    // Keys are text, so "10" sorts before "2", and "1", a prefix of "10", before both. Of the two
    // descField cases only the case option differs: 10/B comes last where capitals count and third
    // where they do not.
    const Case cases[] = {
        {"primary key, text compared char by char", {pk}, "", "",
         {"1/C", "10/A", "10/B", "2/A", "2/B"}},
        {"no primary key keeps append order", {}, "", "",
         {"10/A", "2/B", "10/B", "1/C", "2/A"}},
        {"descending, name with blanks in another case",
         {pk, ix("Vel Cape Town", "Velocity;", Descending)}, "VEL CAPE TOWN", "",
         {"10/A", "10/B", "2/A", "1/C", "2/B"}},
        {"descending on every field",
         {pk, ix("Mem", "MEMNO;Velocity;", Descending)}, "Mem", "",
         {"2/A", "2/B", "10/A", "10/B", "1/C"}},
        {"only descField descends, case-sensitive text",
         {pk, ix("Club", "clubNAME;velocity;", 0, "VELOCITY")},
         "club", "", {"10/A", "1/C", "2/A", "2/B", "10/B"}},
        {"only descField descends, case-insensitive text",
         {pk, ix("Club", "clubNAME;velocity;", CaseInsensitive, "VELOCITY")},
         "Club", "", {"10/A", "1/C", "10/B", "2/A", "2/B"}},
        {"case-sensitive text: capitals first", {pk, byNameCs}, "ByName", "",
         {"10/B", "2/B", "10/A", "1/C", "2/A"}},
        {"case-insensitive text",
         {pk, ix("ByName", "Name", CaseInsensitive)}, "ByName", "",
         {"10/B", "10/A", "1/C", "2/B", "2/A"}},
        {"integers compare as numbers",
         {pk, ix("Spes", "Position", CaseInsensitive)}, "Spes", "",
         {"10/B", "2/B", "2/A", "10/A", "1/C"}},
        {"ties fall back to primary-key order", {pk, byClub}, "ByClub", "",
         {"1/C", "10/A", "2/A", "2/B", "10/B"}},
        {"ties without primary key keep append order", {byClub}, "ByClub", "",
         {"10/A", "1/C", "2/B", "2/A", "10/B"}},
        {"order by field list", {pk, byNameCs}, "", "NAME",
         {"10/B", "2/B", "10/A", "1/C", "2/A"}},
        {"primary key by field list", {pk, byNameCs}, "", "memno;LETTERS;",
         {"1/C", "10/A", "10/B", "2/A", "2/B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        create("Birds", birdDef(c.indexes));
        store::Table t(folder(), "Birds");
        t.open();
        appendRows(t, birdRows());
        // Once as written, once as read back from the file.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "after the posts" : "after reopening");
            if (pass == 1) {
                t.close();
                t.open();
            }
            // Chosen again on each pass, so the second does not rely on the table keeping its
            // order across close and open.
            if (c.fieldNames.empty())
                t.setIndexName(c.indexName);
            else
                t.setIndexFieldNames(c.fieldNames);
            EXPECT_EQ(birdKeys(t), c.want);
            // Walking back must mirror the whole order, ties included: ByClub with the primary key
            // gives 10/B, 2/B, 2/A, 10/A, 1/C.
            Keys back = c.want;
            std::reverse(back.begin(), back.end());
            std::vector<std::string> got;
            // The walk ends when prior() is called on the first row, which sets bof; that row has
            // been collected by then.
            for (t.last(); !t.bof(); t.prior())
                got.push_back(birdKey(t));
            EXPECT_EQ(got, back);
        }
    }
}

}
