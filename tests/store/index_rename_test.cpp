// Renaming the indexes of a closed table file: each index orders as before
// under its new name, fields and rows stay, and every refusal leaves the file's
// bytes as they were.
#include "store_test_support.h"

#include "file_bytes.h"
#include "store/index_rename.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;
namespace fs = std::filesystem;

class IndexRename : public StoreTest {
protected:
    void SetUp() override
    {
        create("Birds", birdDef({birdPrimary(), ix("ByVelocity", "Velocity", Descending),
                                 ix("ByName", "Name", CaseInsensitive), ix("ByClub", "ClubName;Velocity", Descending)}));
        store::Table t(folder(), "Birds");
        t.open();
        appendRows(t, birdRows());
    }

    std::string path() const { return (m_folder / "Birds.db").string(); }

    // The bird keys in the order of each named index, read with a fresh object.
    Keys walk(const std::string& index)
    {
        store::Table t(folder(), "Birds");
        t.open();
        t.setIndexName(index);
        return birdKeys(t);
    }

    Keys folderEntries() const
    {
        Keys out;
        for (const auto& entry : fs::directory_iterator(m_folder.path()))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(IndexRename, EachIndexOrdersAsBeforeUnderItsNewName)
{
    const Keys byVelocity = walk("ByVelocity"), byName = walk("ByName"), byClub = walk("ByClub"), byKey = walk("");
    store::engine().closeAll();

    // Two names change places, one only its case, one a name of its own.
    store::renameIndexes(path(), {{"byvelocity", "ByName"}, {"ByName", "ByVelocity"}, {"ByClub", "ClubOrder"}});
    EXPECT_EQ(folderEntries(), Keys{"Birds.db"});

    EXPECT_EQ(walk("ByName"), byVelocity);
    EXPECT_EQ(walk("ByVelocity"), byName);
    EXPECT_EQ(walk("ClubOrder"), byClub);
    EXPECT_EQ(walk(""), byKey);
    EXPECT_THROW(walk("ByClub"), store::EngineError);

    store::Table t(folder(), "Birds");
    t.open();
    EXPECT_EQ(t.definition().fields.size(), 7U);
    t.setIndexName("ClubOrder");
    // Still a working index to write through: a duplicate key is refused as before.
    EXPECT_THROW(appendRows(t, {{{"MemNo", std::string("10")}, {"Letters", std::string("A")}}}), store::KeyViolation);
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(IndexRename, RefusalsLeaveTheFileAsItWas)
{
    store::engine().closeAll();
    const std::string before = testsupport::readBytes(path());
    struct Case { const char* what; std::vector<store::IndexRename> renames; const char* message; };
    const Case cases[] = {
        {"unknown index", {{"ByClub", "A"}, {"Nope", "B"}}, "Index 'Nope' not found"},
        {"the primary key", {{"", "Key"}}, "Index '' not found"},
        {"named twice", {{"ByName", "A"}, {"byname", "B"}}, "is renamed twice"},
        {"empty new name", {{"ByName", ""}}, "Invalid index name"},
        {"control character", {{"ByName", "By\tName"}}, "Invalid index name"},
        {"taken by an index kept", {{"ByClub", "byname"}}, "Duplicate index name 'byname'"},
        {"two new names alike", {{"ByClub", "X"}, {"ByName", "x"}}, "Duplicate index name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            store::renameIndexes(path(), c.renames);
            ADD_FAILURE() << "renamed";
        } catch (const store::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_TRUE(namesTable(e, "Birds")) << e.what();
        }
        EXPECT_TRUE(testsupport::readBytes(path()) == before) << "the file was changed";
        EXPECT_EQ(folderEntries(), Keys{"Birds.db"});
    }
    EXPECT_EQ(walk("ByName").size(), 5U);
}

TEST_F(IndexRename, OnlyAClosedTableOfOursIsRenamed)
{
    // Open in this program: refused, and the object goes on under the old names.
    store::Table open(folder(), "Birds");
    open.open();
    open.setIndexName("ByName");
    EXPECT_THROW(store::renameIndexes(path(), {{"ByName", "Other"}}), store::EngineError);
    EXPECT_TRUE(open.isOpen());
    EXPECT_EQ(birdKeys(open).size(), 5U);
    open.close();
    store::engine().closeAll();

    const fs::path foreign = m_folder / "Text.db";
    testsupport::writeBytes(foreign, "MemNo;Name\n17;Smith\n");
    EXPECT_THROW(store::renameIndexes(foreign.string(), {{"ByName", "Other"}}), store::EngineError);
    EXPECT_EQ(testsupport::readBytes(foreign), "MemNo;Name\n17;Smith\n");
    EXPECT_THROW(store::renameIndexes((m_folder / "Missing.db").string(), {{"ByName", "Other"}}), store::EngineError);
    EXPECT_FALSE(fs::exists(m_folder / "Missing.db"));
}

// A post still in the log of a killed run goes into the file before the rename.
TEST_F(IndexRename, APostOfAKilledRunIsKept)
{
    store::engine().closeAll();
    runKilled(folder(), "Birds", [](store::Table& t) {
        appendRows(t, {{{"MemNo", std::string("7")}, {"Letters", std::string("Z")}, {"Name", std::string("aaron")}}});
    });
    store::renameIndexes(path(), {{"ByName", "Names"}});
    const Keys byName = walk("Names");
    ASSERT_EQ(byName.size(), 6U);
    EXPECT_EQ(byName.front(), "7/Z");
}

}
