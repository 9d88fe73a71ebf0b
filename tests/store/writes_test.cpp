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
    void SetUp() override { makeMembers(); }

    // Members ABCDE Smith R1 and B Jones R2, made afresh.
    void makeMembers()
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

// The unit belongs to the file: closing the object it was begun on ends nothing,
// and its end rolls back what any object posted inside it, and only that.
TEST_F(Writes, ATransactionOutlivesTheObjectItWasBegunOn)
{
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "rolled back");
        store::Table b(folder(), "Members");
        b.open();
        {
            store::Table a(folder(), "Members");
            a.open();
            store::Transaction tx(a);
            appendMember(a, "C", "R3");
            a.close();
            appendMember(b, "D", "R4");
            EXPECT_EQ(column(b, "MemNo"), (Keys{"ABCDE", "B", "C", "D"}));
            EXPECT_THROW(store::Transaction{b}, store::EngineError);

            // The file stays where the unit can end.
            const std::string path = b.filePath();
            EXPECT_THROW(store::deleteTableFile(path), store::EngineError);
            EXPECT_FALSE(store::deleteTableFile(path, false));
            EXPECT_THROW(store::moveTableFile(path, path + ".moved"), store::EngineError);
            EXPECT_TRUE(b.isOpen());
            if (committed)
                tx.commit();
        }
        // Posts after the unit are the file's for good, whoever closes last.
        appendMember(b, "E", "R5");
        b.close();
        EXPECT_EQ(onFile("MemNo"), committed ? (Keys{"ABCDE", "B", "C", "D", "E"}) : (Keys{"ABCDE", "B", "E"}));
        store::Table t(folder(), "Members");
        t.open();
        for (const char* key : {"C", "D", "E"})
            if (t.findKey({std::string(key)}))
                t.deleteRow();
    }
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

}

// An edit posted over a row another object changed or deleted since the edit
// began would undo that write or write to nothing: it is refused, nothing is
// written, and the object shows the row as the file has it.
TEST_F(Writes, AnEditOfARowChangedMeanwhileIsRefusedAndReadAgain)
{
    struct Case {
        const char* what;
        std::function<void(store::Table&)> meanwhile;   // through the other object
        const char* message;                             // "" when the post goes through
        Keys names, birds;                               // on file afterwards
    };
    const Case cases[] = {
        {"another field of the row", [](store::Table& t) { editMember(t, "B", "Birds", "12"); },
         "Record was changed by another user", {"Smith", "Jones"}, {"", "12"}},
        {"the same count, read before and added to",
         [](store::Table& t) {
             ASSERT_TRUE(t.findKey({std::string("B")}));
             t.edit();
             t.setInteger("Birds", t.asInteger("Birds") + 1);
             t.post();
         },
         "Record was changed by another user", {"Smith", "Jones"}, {"", "6"}},
        {"the row deleted",
         [](store::Table& t) {
             ASSERT_TRUE(t.findKey({std::string("B")}));
             t.deleteRow();
         },
         "Record was deleted by another user", {"Smith"}, {""}},
        {"another row", [](store::Table& t) { editMember(t, "ABCDE", "Birds", "3"); }, "",
         {"Smith", "Jones Lofts"}, {"3", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeMembers();
        {
            store::Table t(folder(), "Members");
            t.open();
            editMember(t, "B", "Birds", "5");
        }
        store::Table mine(folder(), "Members");
        store::Table other(folder(), "Members");
        mine.open();
        other.open();
        ASSERT_TRUE(mine.findKey({std::string("B")}));
        mine.edit();
        mine.setString("Name", "Jones Lofts");
        mine.setInteger("Birds", mine.asInteger("Birds") + 1);
        c.meanwhile(other);
        try {
            mine.post();
            EXPECT_STREQ(c.message, "");
        } catch (const store::EngineError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            EXPECT_TRUE(namesTable(e, "Members")) << e.what();
        }
        EXPECT_EQ(mine.state(), store::Table::State::Browse);
        EXPECT_EQ(onFile("Name"), c.names);
        EXPECT_EQ(onFile("Birds"), c.birds);
        if (c.names.size() == 2 && c.names[1] == "Jones") {
            // The refused object shows the row as the file has it, and a new edit goes through.
            EXPECT_EQ(mine.asString("Name"), "Jones");
            EXPECT_EQ(mine.asString("Birds"), c.birds[1]);
            mine.edit();
            mine.setString("Name", "Jones Lofts");
            mine.post();
            EXPECT_EQ(onFile("Name"), (Keys{"Smith", "Jones Lofts"}));
        }
    }
}

// An edit writes the fields it changed only; one that changed nothing writes nothing.
TEST_F(Writes, AnEditThatChangedNothingWritesNothing)
{
    store::Table t(folder(), "Members");
    t.open();
    ASSERT_TRUE(t.findKey({std::string("B")}));
    const std::uint64_t stamp = t.changeStamp();
    t.edit();
    t.setString("Name", "Jones");
    t.post();
    EXPECT_EQ(t.changeStamp(), stamp);
    EXPECT_EQ(t.state(), store::Table::State::Browse);
}
