// Two running programs on one table file: each sees the other's posts, no
// acknowledged post is lost, and an edit over a row the other program changed
// is refused. This is what the tables themselves keep; the jobs over several
// files are promised whole only with one program on an organisation's folder,
// which its opening claims (job_record.h).
#include "store_test_support.h"

#include "child_word.h"
#include "file_bytes.h"
#include "store/column_walk.h"
#include "store/index_rename.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

using testsupport::ChildWord;

// Runs `work` in a child process, which is another program as far as the table
// file can tell: it must fork before the test opens the table. Its exit code is
// what `work` returns, 3 when it throws, and why it threw is told on `tells`.
pid_t startProgram(const std::function<int()>& work, const ChildWord* tells = nullptr)
{
    return testsupport::startChild(work, tells);
}

int exitCode(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string memNo(char who, int n)
{
    return std::string(1, who) + std::to_string(n);
}

// The other program's change to member 1 in the refusal tests.
void renameToOther(store::Table& t)
{
    t.edit();
    t.setString("Name", "Other");
    t.post();
}

class TwoPrograms : public StoreTest {
protected:
    void SetUp() override { create("Members", membersDef()); }

    // Puts two members on file and starts another program that, once `go` is
    // sent, finds member 1 and makes `change` to it.
    pid_t changeMemberOneOnWord(ChildWord& go, const std::function<void(store::Table&)>& change)
    {
        {
            store::Table t(folder(), "Members");
            t.open();
            appendRows(t, twoMembers());
        }
        store::engine().closeAll();
        return startProgram([&] {
            if (!go.wait().empty())
                return 7;
            store::Table t(folder(), "Members");
            t.open();
            t.setIndexName("");
            if (!t.findKey({std::string("1")}))
                return 5;
            change(t);
            return 0;
        });
    }
};

// The second program opens the table while the first has posts in its live log,
// then both post at once, the first in units: every post either side saw return
// is in the table.
TEST_F(TwoPrograms, EveryPostOfBothIsKept)
{
    constexpr int posts = 300;
    ChildWord started;
    const pid_t other = startProgram([&] {
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, {{{"MemNo", memNo('c', 0)}}});
        started.send();
        for (int n = 1; n < posts; n += 10) {
            store::Transaction unit(t);
            for (int k = n; k < n + 10 && k < posts; ++k)
                appendRows(t, {{{"MemNo", memNo('c', k)}}});
            unit.commit();
        }
        return 0;
    }, &started);
    ASSERT_GT(other, 0);
    ASSERT_EQ(started.wait(other), "");
    store::Table t(folder(), "Members");
    t.open();
    for (int n = 0; n < posts; ++n)
        appendRows(t, {{{"MemNo", memNo('p', n)}}});
    ASSERT_EQ(exitCode(other), 0);

    EXPECT_EQ(t.recordCount(), 2 * posts);
    for (char who : {'c', 'p'})
        for (int n = 0; n < posts; ++n)
            ASSERT_TRUE(t.findKey({memNo(who, n)})) << memNo(who, n);
    t.close();
    store::engine().closeAll();
    // And so after both have closed it.
    store::Table again(folder(), "Members");
    again.open();
    EXPECT_EQ(again.recordCount(), 2 * posts);
}

// Both programs add one to the same field, each until its own adds went in: an
// add over a value the other program changed meanwhile is refused, never lost.
TEST_F(TwoPrograms, AddsToOneFieldAreRefusedOrKeptNeverLost)
{
    using store::FieldType;
    create("Counter", {"Counter", {{"Key", FieldType::String, 4}, {"N", FieldType::Integer, 0}}, {ix("", "Key", Primary)}});
    {
        store::Table t(folder(), "Counter");
        t.open();
        appendRows(t, {{{"Key", std::string("1")}, {"N", std::int64_t{0}}}});
    }
    store::engine().closeAll();
    constexpr int adds = 200;
    const auto addAll = [&] {
        store::Table t(folder(), "Counter");
        t.open();
        for (int done = 0; done < adds;) {
            t.first();
            t.edit();
            t.setInteger("N", t.asInteger("N") + 1);
            try {
                t.post();
                ++done;
            } catch (const store::EngineError& e) {
                if (std::string(e.what()).find("Record was changed by another user") == std::string::npos)
                    throw;
            }
        }
        return 0;
    };
    const pid_t other = startProgram(addAll);
    ASSERT_GT(other, 0);
    EXPECT_EQ(addAll(), 0);
    ASSERT_EQ(exitCode(other), 0);

    store::Table t(folder(), "Counter");
    t.open();
    t.first();
    EXPECT_EQ(t.asInteger("N"), 2 * adds);
}

TEST_F(TwoPrograms, AnEditOverARowTheOtherProgramChangedIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(store::Table&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"changed", renameToOther, "Record was changed by another user"},
        {"deleted", [](store::Table& t) { t.deleteRow(); }, "Record was deleted by another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        create("Members", membersDef());
        ChildWord go;
        const pid_t other = changeMemberOneOnWord(go, c.change);
        ASSERT_GT(other, 0);
        store::Table t(folder(), "Members");
        t.open();
        t.setIndexName("");
        ASSERT_TRUE(t.findKey({std::string("1")}));
        t.edit();
        t.setString("Name", "Mine");
        go.send();
        ASSERT_EQ(exitCode(other), 0);
        try {
            t.post();
            ADD_FAILURE() << "the edit was posted";
        } catch (const store::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.state(), store::Table::State::Browse);
        EXPECT_EQ(column(t, "Name"), (std::string(c.what) == "changed" ? std::vector<std::string>{"Other", "Jones"}
                                                                         : std::vector<std::string>{"Jones"}));
        t.close();
        store::engine().closeAll();
    }
}

// The walk over a few fields writes only over the values it read: a field the
// other program changed since is refused and keeps the other program's value.
TEST_F(TwoPrograms, AWalkWriteOverAFieldTheOtherProgramChangedIsRefused)
{
    ChildWord go;
    const pid_t other = changeMemberOneOnWord(go, renameToOther);
    ASSERT_GT(other, 0);
    store::ColumnWalk walk(folder(), "Members", "", {"Name"});
    walk.first();
    ASSERT_EQ(walk.asString(0), "Smith");   // member 1, first by key
    go.send();
    ASSERT_EQ(exitCode(other), 0);
    try {
        walk.write({{0, store::Value{std::string("Mine")}}});
        ADD_FAILURE() << "the write went in";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Record was changed by another user"), std::string::npos) << e.what();
    }
    store::Table t(folder(), "Members");
    t.open();
    t.setIndexName("");
    EXPECT_EQ(column(t, "Name"), (std::vector<std::string>{"Other", "Jones"}));
}

// A walk copies out of its rows only the fields it reads; an edit on such a row
// still starts from the values the walk read, so the other program's change to
// one of them since is refused at the post, as over a row read whole.
TEST_F(TwoPrograms, AnEditInANarrowWalkOverAFieldTheOtherProgramChangedIsRefused)
{
    create("Birds", birdDef({birdPrimary()}));
    {
        store::Table t(folder(), "Birds");
        t.open();
        std::vector<Row> rows;
        for (int i = 0; i < 60; ++i)
            rows.push_back({{"MemNo", std::to_string(100 + i)}, {"Letters", std::string("A")},
                            {"Name", "Name" + std::to_string(i)}, {"Flown", std::string("N")}});
        appendRows(t, rows);
    }
    store::engine().closeAll();
    ChildWord go;
    const pid_t other = startProgram([&] {
        if (!go.wait().empty())
            return 7;
        store::Table t(folder(), "Birds");
        t.open();
        if (!t.findKey({std::string("140"), std::string("A")}))
            return 5;
        renameToOther(t);
        return 0;
    });
    ASSERT_GT(other, 0);
    store::Table t(folder(), "Birds");
    t.open();
    t.first();
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(t.asString("Name"), "Name" + std::to_string(i));
        t.next();
    }
    ASSERT_EQ(t.asString("Name"), "Name40");
    go.send();
    ASSERT_EQ(exitCode(other), 0);
    t.edit();
    t.setString("Flown", "Y");
    try {
        t.post();
        ADD_FAILURE() << "the edit was posted";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Record was changed by another user"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.asString("Name"), "Other");
    EXPECT_EQ(t.asString("Flown"), "N");
}

// A wait for the other program's word ends as soon as that program ends without
// it, with why, and leaves the program to be reaped with its exit code.
TEST_F(TwoPrograms, AWaitForTheOtherProgramEndsWithWhyWhenItEndsFirst)
{
    struct Case {
        const char* what;
        std::function<int()> work;
        std::string told;
        int code;
    };
    const Case cases[] = {
        {"throws",
         [&] {
             store::Table t(folder(), "Missing");
             t.open();
             return 0;
         },
         "it threw: Table does not exist.\nTable: " + folder() + "/Missing.db", 3},
        {"returns", [] { return 5; }, "the child ended without a word: it exited with 5", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildWord started;
        const pid_t other = startProgram(c.work, &started);
        ASSERT_GT(other, 0);
        EXPECT_EQ(started.wait(other), c.told);
        EXPECT_EQ(exitCode(other), c.code);
    }
}

// Renaming indexes changes a file nobody has open: while the other program has
// it open the rename is refused, and that program goes on under the old name.
TEST_F(TwoPrograms, AnIndexRenameWaitsForTheOtherProgramToClose)
{
    const std::string path = folder() + "/Members.db";
    create("Members", {"Members", membersDef().fields, {ix("", "MemNo", Primary), ix("ByName", "Name")}});
    ChildWord opened, done;
    const pid_t other = startProgram([&] {
        store::Table t(folder(), "Members");
        t.open();
        opened.send();
        if (!done.wait().empty())
            return 7;
        t.setIndexName("ByName");
        return t.isOpen() ? 0 : 4;
    }, &opened);
    ASSERT_GT(other, 0);
    ASSERT_EQ(opened.wait(other), "");
    try {
        store::renameIndexes(path, {{"ByName", "Names"}});
        ADD_FAILURE() << "renamed";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another program"), std::string::npos) << e.what();
    }
    done.send();
    ASSERT_EQ(exitCode(other), 0);

    store::renameIndexes(path, {{"ByName", "Names"}});
    store::Table t(folder(), "Members");
    t.open();
    t.setIndexName("Names");
    EXPECT_TRUE(t.isEmpty());
}

}

namespace {

// A copy of the folder made with links (as cp -al makes it) holds the same table
// file under a second name: opened there while the original is open elsewhere,
// one file would be written through two logs, and the later opening of either
// would read its log over the other's rows. Every name of such a file is
// refused, with a way out that deletes nothing, and nothing of the file is
// written; once the linked copy is gone the file opens with every post.
TEST_F(TwoPrograms, ATableFileWithASecondNameIsRefused)
{
    {
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, twoMembers());
    }
    store::engine().closeAll();
    ChildWord posted, leave;
    const pid_t other = startProgram([&] {
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, {{{"MemNo", std::string("3")}}});
        posted.send();
        if (!leave.wait().empty())
            return 7;
        return 0;
    }, &posted);
    ASSERT_GT(other, 0);
    ASSERT_EQ(posted.wait(other), "");
    const fs::path linked = m_folder / "Linked";
    fs::create_directory(linked);
    for (const auto& entry : fs::directory_iterator(m_folder.path()))
        if (entry.is_regular_file())
            fs::create_hard_link(entry.path(), linked / entry.path().filename());
    const std::string original = testsupport::readBytes(m_folder / "Members.db");
    const auto names = [](const fs::path& in) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(in))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> linkedNames = names(linked);

    const auto refusal = [](const fs::path& in) {
        try {
            store::Table t(in.string(), "Members");
            t.open();
            return std::string();
        } catch (const store::EngineError& refused) {
            return std::string(refused.what());
        }
    };
    std::string message = refusal(linked);
    EXPECT_NE(message.find("The table file has a second name on the disk"), std::string::npos) << message;
    EXPECT_NE(message.find("Copy the whole base folder as plain files"), std::string::npos) << message;
    EXPECT_NE(message.find((linked / "Members.db").string()), std::string::npos) << message;
    EXPECT_TRUE(testsupport::readBytes(m_folder / "Members.db") == original) << "the file was written";
    leave.send();
    ASSERT_EQ(exitCode(other), 0);
    // The other program has left: the original name is refused as well.
    message = refusal(m_folder.path());
    EXPECT_NE(message.find("second name"), std::string::npos) << message;
    EXPECT_EQ(names(linked), linkedNames) << "a file was made beside the linked copy";

    fs::remove_all(linked);
    store::Table t(folder(), "Members");
    t.open();
    EXPECT_EQ(column(t, "MemNo"), (std::vector<std::string>{"1", "2", "3"}));
}

}
