// Table files as users handle them: a row posted just before the process is
// killed is there afterwards, a file that is not one of our tables is refused
// and left as it was, and copies, moves and deletes from inside the program
// let go of the file first.
#include "store_test_support.h"

#include "file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string_view>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;
namespace fs = std::filesystem;

Keys folderEntries(const fs::path& folder)
{
    Keys out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A one-table SQLite database of some other program, page size 512: table X
// (Name TEXT, Velocity REAL) with one row. Only the non-zero stretches are listed.
std::string foreignDatabase()
{
    struct Stretch { std::size_t at; std::string_view bytes; };
    const Stretch stretches[] = {
        {0, std::string_view("\x53\x51\x4c\x69\x74\x65\x20\x66\x6f\x72\x6d\x61\x74\x20\x33\x00\x02\x00\x01\x01"
                             "\x00\x40\x20\x20\x00\x00\x00\x02\x00\x00\x00\x02", 32)},
        {43, std::string_view("\x01\x00\x00\x00\x04", 5)},
        {59, std::string_view("\x01", 1)},
        {95, std::string_view("\x02\x00\x2e\x63\x01\x0d\x00\x00\x00\x01\x01\xc8\x00\x01\xc8", 15)},
        {456, std::string_view("\x36\x01\x06\x17\x0f\x0f\x01\x5d\x74\x61\x62\x6c\x65\x58\x58\x02\x43\x52\x45\x41"
                               "\x54\x45\x20\x54\x41\x42\x4c\x45\x20\x58\x28\x4e\x61\x6d\x65\x20\x54\x45\x58\x54"
                               "\x2c\x20\x56\x65\x6c\x6f\x63\x69\x74\x79\x20\x52\x45\x41\x4c\x29\x0d\x00\x00\x00"
                               "\x01\x01\xe8\x00\x01\xe8", 66)},
        {1000, std::string_view("\x16\x01\x03\x23\x07\x52\x61\x6e\x64\x20\x48\x6f\x6d\x69\x6e\x67\x40\x93\x4a", 19)},
    };
    std::string file(1024, '\0');
    for (const auto& s : stretches)
        file.replace(s.at, s.bytes.size(), s.bytes);
    return file;
}

std::string randomBytes(std::size_t n)
{
    std::mt19937 gen(1899);
    std::string out(n, '\0');
    for (auto& ch : out)
        ch = static_cast<char>(gen() & 0xff);
    return out;
}

class Files : public StoreTest {
protected:
    // A file with this program's mark but a layout of its own, in rollback mode:
    // the mark passes, the layout does not.
    std::string ourMarkOtherLayout()
    {
        create("Y", membersDef());
        std::string bytes = testsupport::readBytes(m_folder / "Y.db");
        fs::remove(m_folder / "Y.db");
        for (auto at = bytes.find("meta"); at != std::string::npos; at = bytes.find("meta", at))
            bytes[at + 2] = 'x';
        bytes[18] = bytes[19] = 1;
        return bytes;
    }
};

TEST_F(Files, PostedRowSurvivesAKillRightAfterThePost)
{
    create("Members", membersDef());
    // Killed with the table open: the post is in its log, not yet in the file.
    runKilled(folder(), "Members", [](store::Table& t) {
        t.append();
        t.setString("MemNo", "17");
        t.setString("Name", "Posted");
        t.post();
    });

    store::Table t(folder(), "Members");
    t.open();
    ASSERT_TRUE(t.findKey({"17"}));
    EXPECT_EQ(t.asString("Name"), "Posted");
}

TEST_F(Files, ForeignFileIsRefusedAndLeftAsItWas)
{
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"our mark, another layout", ourMarkOtherLayout()},
        {"random bytes", randomBytes(4096)},
        {"another program's database", foreignDatabase()},
        {"empty file", ""},
        {"text", "MemNo;Name\n17;Smith\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_folder / "X.db";
        testsupport::writeBytes(file, c.bytes);
        {
            store::Table t(folder(), "X");
            EXPECT_TRUE(t.exists());
            try {
                t.open();
                ADD_FAILURE() << "opened";
            } catch (const store::EngineError& e) {
                EXPECT_TRUE(namesTable(e, "X")) << e.what();
            }
            EXPECT_FALSE(t.isOpen());
            EXPECT_THROW(t.openExclusive(), store::EngineError);
        }
        store::engine().closeAll();
        EXPECT_TRUE(testsupport::readBytes(file) == c.bytes) << "the file was changed";
        EXPECT_EQ(folderEntries(m_folder.path()), Keys{"X.db"});
        fs::remove(file);
    }
}

TEST_F(Files, CopyOfAnOpenTableIsComplete)
{
    create("Members", membersDef());
    store::Table t(folder(), "Members");
    t.open();
    appendRows(t, numberedMembers(200));

    // The copy goes where the original's side files cannot follow.
    const fs::path elsewhere = m_folder / "mail";
    fs::create_directory(elsewhere);
    store::copyTableFile(t.filePath(), (elsewhere / "Members.db").string());
    EXPECT_TRUE(t.isOpen());
    EXPECT_EQ(folderEntries(elsewhere), Keys{"Members.db"});

    store::Table copy(elsewhere.string(), "Members");
    copy.open();
    EXPECT_EQ(copy.recordCount(), 200);
    ASSERT_TRUE(copy.findKey({"1199"}));
    EXPECT_EQ(copy.asString("Name"), "Member");

    // The original goes on independently of the copy.
    appendRows(t, {{{"MemNo", std::string("1")}}});
    EXPECT_EQ(copy.recordCount(), 200);
}

TEST_F(Files, MoveAndDeleteCloseTheFileFirst)
{
    create("Members", membersDef());
    store::Table a(folder(), "Members");
    store::Table b(folder(), "members");
    a.open();
    appendRows(a, {{{"MemNo", std::string("1")}, {"Name", std::string("Smith")}}});
    b.open();
    b.first();
    b.edit();
    b.setString("Name", "Unposted");

    const fs::path elsewhere = m_folder / "moved";
    fs::create_directory(elsewhere);
    const std::string from = a.filePath();
    store::moveTableFile(from, (elsewhere / "Members.db").string());
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(fs::exists(from));
    EXPECT_FALSE(a.exists());

    store::Table moved(elsewhere.string(), "Members");
    moved.open();
    EXPECT_EQ(column(moved, "Name"), Keys{"Smith"});

    EXPECT_TRUE(store::deleteTableFile(moved.filePath()));
    EXPECT_FALSE(moved.isOpen());
    EXPECT_FALSE(moved.exists());
    EXPECT_TRUE(folderEntries(elsewhere).empty());

    // The name is free again.
    moved.createTable(membersDef());
    moved.open();
    EXPECT_TRUE(moved.isEmpty());
}

}

namespace {

// A damaged file read in storage order yields every row off the damaged pages,
// in order, and the walk ends normally instead of stopping at the damage.
TEST_F(Files, StorageOrderReadsPastDamagedPages)
{
    using store::FieldType;
    constexpr int rows = 3000;
    create("Members", {"Members",
                       {{"MemNo", FieldType::String, 10}, {"Name", FieldType::String, 30}},
                       {ix("", "MemNo", Primary), ix("ByName", "Name", Descending)}});
    {
        store::Table t(folder(), "Members");
        t.open();
        store::Transaction tx(t);
        for (int i = 0; i < rows; ++i) {
            t.append();
            t.setString("MemNo", std::to_string(100000 + i));
            t.setString("Name", "Member number " + std::to_string(i));
            t.post();
        }
        tx.commit();
    }
    // Three pages in the middle of the file turn to rubbish.
    const std::string path = folder() + "/Members.db";
    const auto size = fs::file_size(path);
    constexpr std::size_t page = 4096;
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>((size / page / 2) * page));
        const std::string rubbish(3 * page, '\xff');
        f.write(rubbish.data(), static_cast<std::streamsize>(rubbish.size()));
    }

    store::Table t(folder(), "Members");
    t.open();
    t.setStorageOrder();
    std::vector<int> read;
    for (t.first(); !t.eof(); t.next())
        read.push_back(static_cast<int>(t.asInteger("MemNo")));
    ASSERT_FALSE(read.empty());
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
    EXPECT_EQ(read.front(), 100000);
    EXPECT_EQ(read.back(), 100000 + rows - 1);
    // Three pages hold a few hundred of these rows at the most.
    EXPECT_GT(read.size(), static_cast<std::size_t>(rows - 300));
}

}

namespace {

// A link in a table's place to a file that is not a table of ours (another
// program's database, a text file, kept elsewhere): whether the table is there is a plain look,
// and every way to read or write it is refused naming the link, the file it
// leads to left as it was.
TEST_F(Files, NothingIsWrittenThroughALinkToAFileThatIsNoTable)
{
    const fs::path target = m_folder / "elsewhere" / "notes";
    fs::create_directory(target.parent_path());
    const fs::path link = m_folder / "X.db";
    fs::create_symlink(target, link);
    const std::string said = "The table " + link.string() + " is a link to " + target.string()
        + ", which is not a table file of this program, so nothing is written through it."
          " Point the link at the table's file, or remove it.";
    const std::pair<const char*, std::function<void(store::Table&)>> ways[] = {
        {"made anew", [](store::Table& t) { t.createTable(membersDef()); }},
        {"emptied", [](store::Table& t) { t.emptyTable(); }},
        {"opened", [](store::Table& t) { t.open(); }},
        {"opened alone", [](store::Table& t) { t.openExclusive(); }},
    };
    for (const std::string& bytes : {foreignDatabase(), std::string("MemNo;Name\n17;Smith\n")})
        for (const auto& [way, act] : ways) {
            SCOPED_TRACE(way);
            testsupport::writeBytes(target, bytes);
            store::Table t(folder(), "X");
            EXPECT_TRUE(t.exists());
            try {
                act(t);
                ADD_FAILURE() << "not refused";
            } catch (const store::EngineError& e) {
                EXPECT_EQ(std::string(e.what()), said);
            }
            store::engine().closeAll();
            EXPECT_TRUE(testsupport::readBytes(target) == bytes) << "the file the link leads to was written";
            EXPECT_EQ(folderEntries(m_folder.path()), (Keys{"X.db", "elsewhere"}));
            EXPECT_EQ(folderEntries(target.parent_path()), Keys{"notes"});
        }
}

// Whether a table is there never throws: a name that leads to no file is no
// table there, and opening or making it says why.
TEST_F(Files, WhetherATableIsThereIsAPlainLook)
{
    struct Case {
        const char* what;
        std::string table;
        std::function<void(const fs::path&)> lay;
    };
    const Case cases[] = {
        {"nothing", "Members", [](const fs::path&) {}},
        {"a link to nothing", "Members", [](const fs::path& at) { fs::create_symlink("gone.db", at); }},
        {"a link to itself", "Members", [](const fs::path& at) { fs::create_symlink(at.filename(), at); }},
        {"a folder", "Members", [](const fs::path& at) { fs::create_directory(at); }},
        {"an invalid name", "a/b", [](const fs::path&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = m_folder / (c.table + ".db");
        c.lay(at);
        const store::Table t(folder(), c.table);
        bool there = true;
        EXPECT_NO_THROW(there = t.exists());
        EXPECT_FALSE(there);
        std::error_code ec;
        fs::remove_all(at, ec);
    }
}

// A folder on the way that is no folder (a file laid at its name, or a name met
// while another member swaps it) is told with the reason and the way out.
TEST_F(Files, ATableWhoseWayCannotBeLookedAtIsToldWithTheWayOut)
{
    testsupport::writeBytes(m_folder / "Club", "not a folder");
    store::Table t((m_folder / "Club").string(), "Members");
    try {
        t.open();
        ADD_FAILURE() << "opened";
    } catch (const store::EngineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The table " + (m_folder / "Club" / "Members.db").string()
                      + " cannot be looked at: Not a directory. Nothing was read or written in it. Try again; if "
                        "this is told again, look at what lies on the way to it and who changes it.");
    }
}

TEST_F(Files, CreatingOverAFolderGivesTheReason)
{
    fs::create_directory(m_folder / "Members.db");
    store::Table t(folder(), "Members");
    try {
        t.createTable(membersDef());
        ADD_FAILURE() << "created";
    } catch (const store::EngineError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message, "The table " + (m_folder / "Members.db").string()
                               + " is a folder, not a table's file. Move the folder away or rename it.");
        EXPECT_TRUE(namesTable(e, "Members")) << message;
    }
    EXPECT_TRUE(fs::is_directory(m_folder / "Members.db"));
    EXPECT_EQ(folderEntries(m_folder.path()), Keys{"Members.db"});
}

// An open that fails on the first row leaves the object closed: a second open
// tries again and fails again instead of passing as done.
TEST_F(Files, AFailedOpenLeavesTheObjectClosed)
{
    create("Members", membersDef());
    {
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, numberedMembers(400));
    }
    ASSERT_GT(testsupport::breakPages(m_folder / "Members.db", {2, 10}), 0);

    store::Table t(folder(), "Members");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(t.open(), store::EngineError);
        EXPECT_FALSE(t.isOpen());
        EXPECT_THROW(t.first(), store::EngineError);
    }
    // Through no index the rows still read.
    t.setStorageOrder();
    t.open();
    EXPECT_TRUE(t.isOpen());
    EXPECT_EQ(t.asString("MemNo"), "1000");
}

}

namespace {

// Every call on a name the file system refuses reports through the store's errors.
TEST_F(Files, ANameTooLongForTheFileSystemIsAnEngineError)
{
    const std::string name(300, 'n');
    const std::string path = (m_folder / (name + ".db")).string();
    create("Members", membersDef());
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"open", [&] { store::Table(folder(), name).open(); }},
        {"create", [&] { store::Table(folder(), name).createTable(membersDef()); }},
        {"empty", [&] { store::Table(folder(), name).emptyTable(); }},
        {"copy to", [&] { store::copyTableFile((m_folder / "Members.db").string(), path); }},
        {"copy from", [&] { store::copyTableFile(path, (m_folder / "Other.db").string()); }},
        {"move", [&] { store::moveTableFile(path, (m_folder / "Other.db").string()); }},
        {"delete", [&] { store::deleteTableFile(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const store::EngineError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an EngineError: " << e.what();
        }
    }
    EXPECT_FALSE(store::Table(folder(), name).exists());
}

}
