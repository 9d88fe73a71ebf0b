// A table file its owner marked read-only (no write bit in its mode, or Windows'
// read-only attribute, which ntfs-3g shows but does not enforce) is never written,
// by root or by a plain user: every write is refused by name before anything is
// written, and the table still reads.
#include "store_test_support.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "no_override.h"
#include "read_only_marks.h"
#include "store/index_rename.h"
#include "store/table_file.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace storetest;
using testsupport::readBytes;
using testsupport::writeBytes;

// What the user is told of a refused write: the program's words, naming the file.
std::string refusalWrong(const std::string& told, const std::string& path)
{
    if (told.find("The table " + path + " is marked read-only") == std::string::npos
        || told.find("chmod u+w") == std::string::npos)
        return " the user is told \"" + told + "\";";
    return {};
}

// Each way a table is written, on the members table holding twoMembers().
struct Write {
    const char* what;
    std::function<void(const std::string& folder)> run;
};

void onOpen(const std::string& folder, const std::function<void(store::Table&)>& work)
{
    store::Table table(folder, "Members");
    table.open();
    work(table);
}

const Write kWrites[] = {
    {"append", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         t.append();
         t.setString("MemNo", "3");
         t.post();
     }); }},
    {"edit", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         t.edit();
         t.setString("Name", "Other");
         t.post();
     }); }},
    {"delete", [](const std::string& f) { onOpen(f, [](store::Table& t) { t.deleteRow(); }); }},
    {"empty while open", [](const std::string& f) { onOpen(f, [](store::Table& t) { t.emptyTable(); }); }},
    {"empty while closed", [](const std::string& f) { store::Table(f, "Members").emptyTable(); }},
    {"a write inside a transaction", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         store::Transaction tx(t);
         t.append();
         t.setString("MemNo", "3");
         t.post();
         tx.commit();
     }); }},
    {"create anew", [](const std::string& f) { store::Table(f, "Members").createTable(membersDef()); }},
    {"replaced by a file written aside", [](const std::string& f) {
         store::Table aside(f, "Aside");
         aside.createTable(membersDef());
         store::replaceTableFile(aside.filePath(), f + "/Members.db");
     }},
};

class ReadOnlyTable : public StoreTest {
protected:
    void SetUp() override { createMembers(); }
    std::string path() const { return folder() + "/Members.db"; }
};

class ReadOnlyTableOn : public ReadOnlyTable, public ::testing::WithParamInterface<testsupport::FileSystem> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FILE_SYSTEM(GetParam());
        ReadOnlyTable::SetUp();
        m_table = readBytes(path());
    }
    const testsupport::FileSystemKind& kind() const { return testsupport::fileSystemKind(GetParam()); }

    std::string m_table;
};

// As root, whose override would write the file otherwise, and as a plain user (a
// child that has given up that override), who would hear SQLite's words otherwise.
TEST_P(ReadOnlyTableOn, EveryWriteIsRefusedByNameBeforeAnythingIsWrittenAndTheTableStillReads)
{
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = kind().run([&](const fs::path& where) {
            const std::string f = where.string(), file = f + "/Members.db";
            writeBytes(file, m_table);
            if (const std::string refused = testsupport::markReadOnly(file, kind().keepsModes); !refused.empty())
                return refused;
            if (!asRoot)
                if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                    return "cannot give up the override: " + refused;
            std::string wrong;
            for (const Write& write : kWrites) {
                std::string told;
                try {
                    write.run(f);
                    told = "nothing";
                } catch (const store::EngineError& e) {
                    told = e.what();
                }
                const std::string wrongHere = refusalWrong(told, file)
                    + (readBytes(file) == m_table ? "" : " the table is no longer as it was;");
                if (!wrongHere.empty())
                    wrong += std::string(" ") + write.what + ":" + wrongHere;
                store::engine().closeAll();
            }
            try {
                store::Table members(f, "Members");
                members.open();
                // A unit on it only reads: it is begun and ended all the same.
                store::Transaction tx(members);
                if (column(members, "Name") != std::vector<std::string>{"Smith", "Jones"})
                    wrong += " the table does not read as it was;";
                tx.commit();
            } catch (const store::EngineError& e) {
                wrong += std::string(" reading it fails: ") + e.what() + ";";
            }
            store::engine().closeAll();
            if (readBytes(file) != m_table)
                wrong += " reading wrote the table;";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(On, ReadOnlyTableOn, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

// A run killed after a post leaves its log beside the table; the table marked
// read-only meanwhile is read with the log's rows but never has them written in.
TEST_F(ReadOnlyTable, ALogLeftByAKilledRunIsReadThroughNotIntoAMarkedTable)
{
    store::engine().closeAll();
    runKilled(folder(), "Members", [](store::Table& t) { appendRows(t, {{{"MemNo", "3"}, {"Name", "Brown"}}}); });
    const std::string before = readBytes(path());
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    {
        store::Table members(folder(), "Members");
        members.open();
        EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
        // The main file alone lacks the log's row: a copy of it would lose it.
        try {
            store::copyTableFile(path(), folder() + "/Copy.db");
            ADD_FAILURE() << "a copy lacking the log's row was made";
        } catch (const store::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find("The table " + path() + " is marked read-only"), std::string::npos)
                << e.what();
        }
    }
    store::engine().closeAll();
    EXPECT_TRUE(readBytes(path()) == before) << "the log was written into the marked table";
    // Once writable again, the next opening reads the log in.
    fs::permissions(path(), fs::perms::owner_write, fs::perm_options::add);
    store::Table members(folder(), "Members");
    members.open();
    EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
    members.close();
    store::engine().closeAll();
    EXPECT_FALSE(fs::exists(path() + "-wal"));
}

// A copy from a marked table with nothing waiting reads it as it is; renaming its
// indexes writes it and is refused.
TEST_F(ReadOnlyTable, ACopyFromAMarkedTableIsMadeAndItsIndexesAreNotRenamed)
{
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    const std::string before = readBytes(path());
    store::Table reader(folder(), "Members");
    reader.open();
    store::copyTableFile(path(), folder() + "/Copy.db");
    reader.close();
    EXPECT_TRUE(readBytes(folder() + "/Copy.db") == before);
    try {
        store::renameIndexes(path(), {});
        ADD_FAILURE() << "the indexes were renamed";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("The table " + path() + " is marked read-only"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(readBytes(path()) == before);
}

}
