// The engine side: aliases for the run, closing everything at once, names
// matched without regard to case (on disk too), creating, emptying and testing
// tables for existence, and exclusive opens.
#include "store_test_support.h"
#include "platform/ascii_case.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;
namespace fs = std::filesystem;

// Table files (main files only) in the folder, names as on disk.
Keys dbFiles(const std::string& folder)
{
    Keys out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = platform::asciiLowered(entry.path().extension().string());
        if (ext == ".db")
            out.push_back(entry.path().filename().string());
    }
    return out;
}

class Engine : public StoreTest {};

TEST_F(Engine, AliasesLiveForTheRun)
{
    auto& e = store::engine();
    const std::string other = (m_folder / "other").string();
    EXPECT_FALSE(e.hasAlias("Pavset1"));
    EXPECT_EQ(e.aliasFolder("Pavset1"), "");

    e.addAlias("Pavset1", folder());
    EXPECT_TRUE(e.hasAlias("Pavset1"));
    EXPECT_EQ(e.aliasFolder("Pavset1"), folder());
    EXPECT_EQ(e.aliasDriver("Pavset1"), store::Driver::Paradox);

    e.addAlias("Pavset1", other, store::Driver::Dbase);   // replaces
    EXPECT_EQ(e.aliasFolder("Pavset1"), other);
    EXPECT_EQ(e.aliasDriver("Pavset1"), store::Driver::Dbase);

    e.deleteAlias("Pavset1");
    EXPECT_FALSE(e.hasAlias("Pavset1"));
    EXPECT_NO_THROW(e.deleteAlias("NeverAdded"));
    EXPECT_THROW(e.addAlias("Empty", ""), store::EngineError);
}

TEST_F(Engine, AliasAndFolderReachTheSameFile)
{
    store::engine().addAlias("Pavset1", folder());
    store::Table viaAlias("Pavset1", "Members");
    viaAlias.createTable(membersDef());
    EXPECT_TRUE(fs::equivalent(viaAlias.folder(), folder()));

    store::Table viaFolder(folder(), "Members");
    EXPECT_TRUE(viaFolder.exists());
    viaAlias.open();
    viaFolder.open();
    appendRows(viaAlias, twoMembers());
    EXPECT_EQ(column(viaFolder, "Name"), (Keys{"Smith", "Jones"}));
    EXPECT_TRUE(fs::equivalent(viaAlias.filePath(), viaFolder.filePath()));
}

// Tables placed aside for an alias are reached there by every object bound to
// the alias and that name, however the name is cased or ended; the alias's other
// tables, and objects bound to the folder, stay in the alias's folder; the
// placing goes with the alias.
TEST_F(Engine, TablesPlacedAsideAreReachedThereThroughTheAliasOnly)
{
    auto& e = store::engine();
    const std::string aside = (m_folder / "aside").string();
    fs::create_directory(aside);
    e.addAlias("Pavset1", folder());
    e.placeTablesAside("pavSET1", aside, {"OldClubs"});
    store::Table(e.aliasFolder("Pavset1"), "Members").createTable(membersDef());
    for (const char* name : {"OldClubs", "oldclubs.db", "OLDCLUBS"}) {
        SCOPED_TRACE(name);
        store::Table scratch("Pavset1", name);
        EXPECT_EQ(scratch.folder(), aside);
        scratch.createTable(membersDef());
        EXPECT_EQ(dbFiles(aside), Keys{"OldClubs.db"});
    }
    EXPECT_EQ(dbFiles(folder()), Keys{"Members.db"});
    EXPECT_EQ(store::Table("Pavset1", "OldClubs1").folder(), folder());
    EXPECT_EQ(store::Table(folder(), "OldClubs").folder(), folder());
    EXPECT_THROW(e.placeTablesAside("Pavset2", aside, {"OldClubs"}), store::EngineError);

    e.addAlias("Pavset1", folder());
    EXPECT_EQ(store::Table("Pavset1", "OldClubs").folder(), folder());
    e.placeTablesAside("Pavset1", aside, {"OldClubs"});
    e.closeAll();
    e.addAlias("Pavset1", folder());
    EXPECT_EQ(store::Table("Pavset1", "OldClubs").folder(), folder());
}

TEST_F(Engine, CloseAllClosesEveryTableAndDropsAliases)
{
    create("Members", membersDef());
    store::engine().addAlias("Pavset1", folder());
    store::Table a("Pavset1", "Members");
    store::Table b(folder(), "Members");
    a.open();
    appendRows(a, twoMembers());
    b.open();
    ASSERT_TRUE(b.findKey({"1"}));
    b.edit();
    b.setString("Name", "Unposted");

    store::engine().closeAll();
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(store::engine().hasAlias("Pavset1"));

    // The edit was dropped; the folder-bound object opens again, the alias-bound one cannot.
    b.open();
    EXPECT_EQ(column(b, "Name"), (Keys{"Smith", "Jones"}));
    EXPECT_THROW(a.open(), store::EngineError);
}

TEST_F(Engine, NamesMatchWithoutRegardToCase)
{
    create("RACE1", membersDef());
    {
        store::Table t(folder(), "RACE1");
        t.open();
        appendRows(t, twoMembers());
    }
    // Files come from elsewhere with their own spelling.
    for (const auto& name : dbFiles(folder()))
        fs::rename(m_folder / name, m_folder / "RACE1.DB");
    ASSERT_EQ(dbFiles(folder()), Keys{"RACE1.DB"});
    EXPECT_EQ(store::Table(folder(), "Nothing").filePath(), (m_folder / "Nothing.db").string());

    store::Table t(folder(), "Race1");
    EXPECT_TRUE(t.exists());
    EXPECT_EQ(t.filePath(), (m_folder / "RACE1.DB").string());
    t.open();
    EXPECT_TRUE(t.hasField("NAME"));
    EXPECT_EQ(column(t, "name"), (Keys{"Smith", "Jones"}));
    ASSERT_TRUE(t.findKey({"2"}));
    t.edit();
    t.setString("nAmE", "Jonas");
    t.post();
    EXPECT_EQ(t.asString("NAME"), "Jonas");
    t.close();

    // Re-creating under another spelling replaces the file rather than adding one.
    t.createTable(membersDef());
    EXPECT_EQ(dbFiles(folder()).size(), 1u);
    t.open();
    EXPECT_TRUE(t.isEmpty());
}

// Names alike at both ends, or alike but for a byte that is no letter and the one
// that is its case's twin in ASCII ('@' and '`'), are still as many fields.
TEST_F(Engine, NamesAlikeButForOneByteAreTwoFields)
{
    const std::vector<std::string> names{"FirstPartAlastpart", "FirstPartBlastpart", "Note@", "Note`"};
    store::TableDef def{"Alike", {}, {}};
    for (const auto& name : names)
        def.fields.push_back({name, store::FieldType::String, 10});
    store::Table t(folder(), "Alike");
    t.createTable(def);
    t.open();
    t.append();
    for (size_t i = 0; i < names.size(); ++i)
        t.setString(names[i], "v" + std::to_string(i));
    t.post();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string upper = platform::asciiUppered(names[i]);
        SCOPED_TRACE(upper);
        EXPECT_EQ(t.asString(upper), "v" + std::to_string(i));
    }
    EXPECT_FALSE(t.hasField("Note\x7f"));
}

// Race names become table and index names: quotes, blanks and SQL words are just names.
TEST_F(Engine, AnyTextServesAsAName)
{
    using store::FieldType;
    const std::string race = "O'Neil \"Open\" 26";
    store::Table t(folder(), race);
    t.createTable({race,
                   {{"Group", FieldType::String, 1}, {"Order", FieldType::Integer, 0},
                    {"Odd \"Name\"", FieldType::String, 10}},
                   {ix("", "Group;Order", Primary), ix("Vel" + race, "Order", Descending)}});
    EXPECT_TRUE(fs::exists(m_folder / (race + ".db")));
    t.open();
    appendRows(t, {{{"Group", std::string("A")}, {"Order", std::int64_t{1}}, {"odd \"name\"", std::string("x'y")}},
                   {{"Group", std::string("B")}, {"Order", std::int64_t{2}}, {"Odd \"Name\"", std::string("\"")}}});
    t.setIndexName("vel" + race);
    EXPECT_EQ(column(t, "Group"), (Keys{"B", "A"}));
    t.setIndexName("");
    ASSERT_TRUE(t.findKey({"A", std::int64_t{1}}));
    EXPECT_EQ(t.asString("Odd \"Name\""), "x'y");
    t.setFilter("Odd \"Name\"", std::string("\""));
    EXPECT_EQ(column(t, "Group"), Keys{"B"});
}

TEST_F(Engine, CreateReplacesEmptyKeepsLayoutExistsIsTheFile)
{
    store::Table t(folder(), "Members");
    EXPECT_FALSE(t.exists());
    t.createTable(membersDef());
    EXPECT_TRUE(t.exists());
    t.open();
    EXPECT_TRUE(t.isEmpty());
    appendRows(t, twoMembers());
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_FALSE(t.isEmpty());

    // Emptied while open: the same object goes on with the same layout.
    store::Table other(folder(), "Members");
    other.open();
    t.emptyTable();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(other.recordCount(), 0);
    appendRows(t, twoMembers());
    EXPECT_EQ(other.recordCount(), 2);
    other.close();
    t.close();

    // Emptied while closed.
    t.emptyTable();
    t.open();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.hasField("Name"));
    t.close();

    // Created again with another layout: the old rows and fields are gone.
    t.open();
    appendRows(t, twoMembers());
    t.close();
    using store::FieldType;
    t.createTable({"ignored", {{"Code", FieldType::Integer, 0}}, {}});
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.hasField("Code"));
    EXPECT_FALSE(t.hasField("Name"));
    t.close();

    // Existence is the file alone, whatever it holds.
    store::Table junk(folder(), "Junk");
    std::ofstream(m_folder / "Junk.db") << "not a table";
    EXPECT_TRUE(junk.exists());
    fs::remove(m_folder / "Junk.db");
    EXPECT_FALSE(junk.exists());
}

TEST_F(Engine, ExclusiveOpenRefusedWhileAnotherHoldsTheFile)
{
    create("Members", membersDef());
    store::Table shared(folder(), "Members");
    store::Table sole(folder(), "MEMBERS");
    shared.open();
    appendRows(shared, twoMembers());
    EXPECT_THROW(sole.openExclusive(), store::EngineError);
    EXPECT_FALSE(sole.isOpen());

    shared.close();
    sole.openExclusive();
    EXPECT_TRUE(sole.isExclusive());
    sole.rebuildIndexes();
    EXPECT_EQ(column(sole, "MemNo"), (Keys{"1", "2"}));
}

}
