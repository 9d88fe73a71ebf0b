// Writes and their failures: key violations write nothing, every other failure
// is an engine error naming the table, the after-post hook, transactions, and
// two objects on one file seeing each other's posts without locking each other.
#include "store_test_support.h"

#include <functional>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;

class Writes : public StoreTest {
protected:
    void SetUp() override
    {
        using store::FieldType;
        create("Members", {"Members",
                           {{"MemNo", FieldType::String, 5},
                            {"Name", FieldType::String, 20},
                            {"Ring", FieldType::String, 8},
                            {"Birds", FieldType::Integer, 0}},
                           {ix("", "MemNo", Primary),
                            ix("ByRing", "ring;", Unique | CaseInsensitive)}});
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, {{{"MemNo", std::string("ABCDE")}, {"Name", std::string("Smith")}, {"Ring", std::string("R1")}},
                       {{"MemNo", std::string("B")}, {"Name", std::string("Jones")}, {"Ring", std::string("R2")}}});
    }

    static void appendMember(store::Table& t, const char* memNo, const char* ring)
    {
        t.append();
        t.setString("MemNo", memNo);
        t.setString("Ring", ring);
        t.post();
    }
    static void editMember(store::Table& t, const char* memNo, const char* field, const char* value)
    {
        ASSERT_TRUE(t.findKey({memNo}));
        t.edit();
        t.setString(field, value);
        t.post();
    }
    // What is on the file, read through a fresh object.
    Keys onFile(const std::string& field)
    {
        store::Table t(folder(), "Members");
        t.open();
        return column(t, field);
    }
};

TEST_F(Writes, KeyViolationWritesNothing)
{
    struct Case { const char* what; std::function<void(store::Table&)> write; };
    const Case cases[] = {
        {"append duplicate primary key", [](store::Table& t) { appendMember(t, "B", "R9"); }},
        {"append key equal once cut to width", [](store::Table& t) { appendMember(t, "ABCDEF", "R9"); }},
        {"edit onto another row's primary key", [](store::Table& t) { editMember(t, "B", "MemNo", "ABCDE"); }},
        {"append duplicate unique index", [](store::Table& t) { appendMember(t, "C", "R1"); }},
        {"unique case-insensitive index ignores case", [](store::Table& t) { appendMember(t, "C", "r1"); }},
        {"edit onto another row's unique index", [](store::Table& t) { editMember(t, "B", "Ring", "R1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table t(folder(), "Members");
        t.open();
        try {
            c.write(t);
            ADD_FAILURE() << "no key violation";
        } catch (const store::KeyViolation& e) {
            EXPECT_TRUE(namesTable(e, "Members")) << e.what();
        }
        t.cancel();
        EXPECT_EQ(t.recordCount(), 2);
        EXPECT_EQ(onFile("MemNo"), (Keys{"ABCDE", "B"}));
        EXPECT_EQ(onFile("Ring"), (Keys{"R1", "R2"}));
    }
}

TEST_F(Writes, KeysDifferingOnlyInCaseAreDistinctOnCaseSensitiveKey)
{
    store::Table t(folder(), "Members");
    t.open();
    appendMember(t, "b", "R3");
    EXPECT_EQ(onFile("MemNo"), (Keys{"ABCDE", "B", "b"}));
}

// A blank number in a key is a value like any other: a second blank clashes,
// though the file's own unique index would let empty values repeat.
TEST_F(Writes, BlankNumberInAKeyIsUniqueToo)
{
    using store::FieldType;
    create("Places", {"Places",
                      {{"RaceName", FieldType::String, 20}, {"Places", FieldType::Integer, 0}},
                      {ix("", "RaceName;Places", Primary)}});
    store::Table t(folder(), "Places");
    t.open();
    t.append();
    t.setString("RaceName", "Cape");
    t.post();
    t.append();
    t.setString("RaceName", "Cape");
    t.setInteger("Places", 0);
    t.post();   // 0 is not blank
    t.append();
    t.setString("RaceName", "Cape");
    EXPECT_THROW(t.post(), store::KeyViolation);
    t.cancel();
    ASSERT_TRUE(t.findKey({"Cape", 0}));
    t.edit();
    t.clearField("Places");
    EXPECT_THROW(t.post(), store::KeyViolation);
    t.cancel();
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(Writes, OtherFailuresAreEngineErrorsNamingTheTable)
{
    struct Case { const char* what; std::function<void(store::Table&)> act; const char* table = "Members"; };
    const Case cases[] = {
        {"read unknown field", [](store::Table& t) { (void)t.value("Nope"); }},
        {"ask empty of unknown field", [](store::Table& t) { (void)t.isNull("Nope"); }},
        {"set outside edit", [](store::Table& t) { t.setString("Name", "X"); }},
        {"set unknown field", [](store::Table& t) { t.edit(); t.setString("Nope", "X"); }},
        {"text that is no number", [](store::Table& t) { t.edit(); t.setString("Birds", "abc"); }},
        {"unknown index", [](store::Table& t) { t.setIndexName("NoSuchIndex"); }},
        {"rebind while open", [](store::Table& t) { t.setTableName("Other"); }},
        {"rebuild indexes while shared", [](store::Table& t) { t.rebuildIndexes(); }},
        {"open a missing table", [this](store::Table&) { store::Table(folder(), "Ghost").open(); }, "Ghost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table t(folder(), "Members");
        t.open();
        t.first();
        try {
            c.act(t);
            ADD_FAILURE() << "no error";
        } catch (const store::KeyViolation& e) {
            ADD_FAILURE() << "a key violation: " << e.what();
        } catch (const store::EngineError& e) {
            EXPECT_TRUE(namesTable(e, c.table)) << e.what();
        }
        t.cancel();
    }
    EXPECT_EQ(onFile("Name"), (Keys{"Smith", "Jones"}));
}

TEST_F(Writes, AfterPostHookRunsOncePerPost)
{
    store::Table t(folder(), "Members");
    t.open();
    std::vector<std::string> seen;
    t.setAfterPost([&](store::Table& posted) {
        EXPECT_EQ(&posted, &t);
        seen.push_back(posted.asString("MemNo"));
    });
    appendMember(t, "C", "R3");
    editMember(t, "B", "Name", "Jonas");
    t.append();
    t.cancel();
    EXPECT_EQ(seen, (Keys{"C", "B"}));
}

TEST_F(Writes, TransactionRollsBackUnlessCommitted)
{
    store::Table t(folder(), "Members");
    t.open();
    {
        store::Transaction tx(t);
        appendMember(t, "C", "R3");
        editMember(t, "B", "Name", "Jonas");
    }
    EXPECT_EQ(onFile("MemNo"), (Keys{"ABCDE", "B"}));
    EXPECT_EQ(onFile("Name"), (Keys{"Smith", "Jones"}));
    {
        store::Transaction tx(t);
        appendMember(t, "C", "R3");
        tx.commit();
    }
    EXPECT_EQ(onFile("MemNo"), (Keys{"ABCDE", "B", "C"}));
}

TEST_F(Writes, TwoObjectsOnOneFileSeeEachOtherAndNeverLock)
{
    store::Table a(folder(), "Members");
    store::Table b(folder(), "members");
    a.open();
    b.open();
    ASSERT_TRUE(b.findKey({"B"}));

    appendMember(a, "C", "R3");
    EXPECT_EQ(b.recordCount(), 3);
    EXPECT_EQ(column(b, "MemNo"), (Keys{"ABCDE", "B", "C"}));

    // A post through one object shows in the other's current row.
    ASSERT_TRUE(a.findKey({"B"}));
    editMember(b, "B", "Name", "Jonas");
    EXPECT_EQ(a.asString("Name"), "Jonas");

    // An edit held open in one object does not stop the other writing.
    a.edit();
    a.setString("Name", "Pending");
    appendMember(b, "D", "R4");
    editMember(b, "ABCDE", "Name", "Smit");
    a.post();
    EXPECT_EQ(onFile("Name"), (Keys{"Smit", "Pending", "", ""}));
    EXPECT_TRUE(b.findKey({"B"}));
    EXPECT_EQ(b.asString("Name"), "Pending");
}

// An edit writes the fields it changed and nothing else: what another object
// posted to the row's other fields meanwhile stays.
TEST_F(Writes, AnEditWritesOnlyTheFieldsItChanged)
{
    store::Table a(folder(), "Members");
    store::Table b(folder(), "Members");
    a.open();
    b.open();
    ASSERT_TRUE(a.findKey({"B"}));
    a.edit();
    a.setString("Name", "Jonas");
    editMember(b, "B", "Ring", "R7");
    a.post();
    EXPECT_EQ(onFile("Name"), (Keys{"Smith", "Jonas"}));
    EXPECT_EQ(onFile("Ring"), (Keys{"R1", "R7"}));

    // Posting an edit that changed nothing is no write, and the row reads as before.
    a.edit();
    a.setString("Name", "Jonas");
    a.post();
    EXPECT_EQ(a.asString("Ring"), "R7");
}

}
