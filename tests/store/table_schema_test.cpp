// A table file holding SQL of its own (a view, a trigger, a virtual table, a
// generated column, columns or indexes not of its layout) is refused by name
// before anything of it runs, whether it lies among our tables or is another
// organisation's read through a private copy, and it is left byte for byte.
// Each opening runs in a child the alarm ends, so a hang fails the test.
#include "file_bytes.h"
#include "planted_sql.h"
#include "small_disk.h"
#include "store_test_support.h"

#include "store/foreign_table.h"
#include "store/table_file.h"
#include "store/table_header.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

void plant(const std::string& path, const std::string& sql, bool leaveLog = false)
{
    ASSERT_EQ(testsupport::plantSql(path, sql, leaveLog), "");
}

// A file with our header whose data table is not of the layout its meta spells.
std::string ourHeaderWith(const std::string& dataTable)
{
    return "PRAGMA application_id=" + std::to_string(store::kTableApplicationId) + "; " + dataTable
        + "; CREATE TABLE meta(k TEXT PRIMARY KEY, v TEXT NOT NULL); "
          "INSERT INTO meta VALUES('fields', 'MemNo' || char(9) || 'String' || char(9) || '10' || char(10) || "
          "'Name' || char(9) || 'String' || char(9) || '20' || char(10)), ('indexes', '');";
}

class TableSchema : public StoreTest {
protected:
    std::string other() const { return folder() + "/other"; }

    struct Case {
        const char* what;
        std::string sql;        // planted on a table made by the store, or on a new file
        bool onNewFile;
        const char* named;      // what the refusal names
    };

    static std::vector<Case> cases()
    {
        std::vector<Case> out = {
            {"a meta view that never ends", testsupport::endlessLayoutView(), false, "holds a view meta"},
            {"a trigger that deletes rows",
             "CREATE TRIGGER wipe AFTER INSERT ON data BEGIN DELETE FROM data WHERE rid <> new.rid; END;", false,
             "holds a trigger wipe"},
            {"a generated column", "ALTER TABLE data ADD COLUMN g TEXT GENERATED ALWAYS AS (c1 || c1) VIRTUAL;",
             false, "holds a generated column g"},
            {"an index not of its layout", "CREATE INDEX byName ON data(c1);", false, "holds an index byName"},
            {"a second table", "CREATE TABLE notes(x);", false, "holds a table notes"},
            {"a column of another name", ourHeaderWith("CREATE TABLE data(rid INTEGER PRIMARY KEY, c0 TEXT NOT NULL "
                                                       "DEFAULT '', a TEXT NOT NULL DEFAULT '')"),
             true, "holds a column a"},
            {"a column of another type", ourHeaderWith("CREATE TABLE data(rid INTEGER PRIMARY KEY, c0 TEXT NOT NULL "
                                                       "DEFAULT '', c1 BLOB)"),
             true, "holds a column c1"},
            {"a column missing", ourHeaderWith("CREATE TABLE data(rid INTEGER PRIMARY KEY, c0 TEXT NOT NULL "
                                               "DEFAULT '')"),
             true, "lacks the column c1 of its layout"},
        };
        if (sqlite3_compileoption_used("ENABLE_FTS5"))
            out.push_back({"a virtual table", "CREATE VIRTUAL TABLE words USING fts5(w);", false,
                           "holds a virtual table words"});
        return out;
    }

    // The planted file at `folder`/`name`.db, made as the case says.
    void lay(const Case& c, const std::string& folder, const std::string& name)
    {
        const std::string path = folder + "/" + name + ".db";
        if (c.onNewFile) {
            plant(path, c.sql);
            return;
        }
        create(name, membersDef());
        {
            store::Table t(this->folder(), name);
            t.open();
            appendRows(t, twoMembers());
        }
        if (folder != this->folder())
            fs::rename(this->folder() + "/" + name + ".db", path);
        plant(path, c.sql);
    }

    // What opening the file says, from a child the alarm ends.
    static std::string refusalOf(const std::function<void(store::Table&)>& open)
    {
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            store::Table t;
            try {
                open(t);
            } catch (const store::EngineError& error) {
                return std::string(t.isOpen() ? "refused, table open: " : "") + error.what();
            }
            return std::string("taken, rows ") + std::to_string(t.recordCount());
        });
        EXPECT_TRUE(run.ran) << run.output;
        return run.output;
    }
};

TEST_F(TableSchema, AFileHoldingWhatTheStoreDoesNotMakeIsRefusedByNameAndLeftAsItWas)
{
    fs::create_directory(other());
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        struct Way {
            const char* how;
            std::string folder;
            std::function<void(store::Table&, const std::string&)> open;
        };
        const Way ways[] = {
            {"among our tables", folder(),
             [this](store::Table& t, const std::string&) {
                 t.setDatabase(folder());
                 t.setTableName("Planted");
                 t.open();
                 // Were it open, a post would run the trigger.
                 appendRows(t, numberedMembers(1));
             }},
            {"another organisation's", other(),
             [](store::Table& t, const std::string& path) {
                 store::ForeignCopy copy;
                 copy.open(t, path);
             }},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.how);
            const std::string path = way.folder + "/Planted.db";
            lay(c, way.folder, "Planted");
            const std::string before = testsupport::readBytes(path);
            const std::string said = refusalOf([&](store::Table& t) { way.open(t, path); });
            EXPECT_EQ(said.rfind("Planted.db " + std::string(c.named), 0), 0u) << said;
            EXPECT_NE(said.find(": it is not one of its tables.\nTable: " + path),
                      std::string::npos)
                << said;
            EXPECT_EQ(testsupport::readBytes(path), before);
            EXPECT_FALSE(fs::exists(path + "-wal"));
            fs::remove(path);
        }
    }
}

// The log the other program left beside its file is read into the private copy
// only: one that turns meta into a view that never ends is refused by name, and
// the file and its log stay as they were.
TEST_F(TableSchema, AnotherOrganisationsLogIsJudgedWithItsFile)
{
    fs::create_directory(other());
    const std::string path = other() + "/Planted.db";
    lay({"genuine", "SELECT 1;", false, ""}, other(), "Planted");
    plant(path, "PRAGMA journal_mode=WAL; BEGIN; " + testsupport::endlessLayoutView() + " COMMIT;", true);
    ASSERT_TRUE(fs::exists(path + "-wal"));
    const auto before = testsupport::folderBytes(other());

    const std::string said = refusalOf([&](store::Table& t) {
        store::ForeignCopy copy;
        copy.open(t, path);
    });
    EXPECT_EQ(said.rfind("Planted.db holds a view meta that this program does not make", 0), 0u) << said;
    EXPECT_NE(said.find("\nTable: " + path), std::string::npos) << said;
    EXPECT_EQ(testsupport::folderBytes(other()), before);
}

// Every connection the store opens distrusts the file before its first
// statement: defensive, the schema untrusted, nothing attachable.
TEST_F(TableSchema, EveryConnectionDistrustsItsFile)
{
    createMembers();
    const store::Connection db(folder() + "/Members.db", SQLITE_OPEN_READWRITE, "Members");
    for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
        SCOPED_TRACE(option);
        int on = -1;
        ASSERT_EQ(sqlite3_db_config(db.get(), option, -1, &on), SQLITE_OK);
        EXPECT_EQ(on, option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0);
    }
    EXPECT_THROW(db.exec("ATTACH '" + folder() + "/Other.db' AS other", "Members"), store::EngineError);
    EXPECT_FALSE(fs::exists(folder() + "/Other.db"));
}

}
