// A table's name that leads to no file stops the opening with a message naming
// the table and why, and stays as it was; so does a link to a file that is not a
// table of the program, or another user's link, and what it leads to is left byte
// for byte. A link this user made to a table's file is that table.
#include "main_window_fixture.h"
#include "club_users.h"
#include "file_bytes.h"
#include "root_only.h"
#include "table_rows.h"

#include "platform/user_accounts.h"
#include "store/engine.h"
#include "ui/shared_values.h"

#include <QDialog>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TableLinkOpening : public MainWindowTest {
protected:
    // Opens the club "Kestrels" a first time, so its tables are there.
    void openKestrels()
    {
        start();
        add("ClubLable", "Kestrels");
        pick("ClubCombo", "Kestrels");
        ASSERT_TRUE(messages.none());
        m_folder = ui::shared().organisationFolder;
    }

    // Opens the club again, as picking it once more does.
    void reopen() { pick("ClubCombo", "Kestrels"); }

    fs::path tablePath(const std::string& table) const { return fs::path(m_folder) / (table + ".db"); }

    // The names in the club's folder that carry the table's name: the table's own,
    // and any file a creation of it would build aside or leave behind.
    std::set<std::string> namesOf(const std::string& table) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(table + ".db") != std::string::npos)
                names.insert(name);
        }
        return names;
    }

    std::string m_folder;
};

TEST_F(TableLinkOpening, ANameThatLeadsToNoFileStopsTheOpeningByNameAndStays)
{
    openKestrels();
    const fs::path stick = base() / "stick";
    struct Case {
        const char* what;
        std::string table;
        std::function<void(const fs::path&)> lay;
        std::function<std::string(const fs::path&)> why;
    };
    const Case cases[] = {
        {"a kept table linked to a stick not plugged in", "MembersList1",
         [&](const fs::path& at) { fs::create_symlink(stick / "MembersList1.db", at); },
         [&](const fs::path&) {
             return "is a link to " + (stick / "MembersList1.db").string()
                 + ", which is not there. Plug in or mount what holds it, or remove the link.";
         }},
        {"a table emptied at every opening, linked to a stick not plugged in", "OldClubs",
         [&](const fs::path& at) { fs::create_symlink(stick / "OldClubs.db", at); },
         [&](const fs::path&) {
             return "is a link to " + (stick / "OldClubs.db").string()
                 + ", which is not there. Plug in or mount what holds it, or remove the link.";
         }},
        {"a link to itself", "MembersList1",
         [](const fs::path& at) { fs::create_symlink("MembersList1.db", at); },
         [](const fs::path& at) {
             return "is a link to " + at.string()
                 + ", which cannot be followed: Too many levels of symbolic links."
                   " Point the link at the table's file, or remove it.";
         }},
        {"a link to a folder", "MembersList1",
         [&](const fs::path& at) {
             fs::create_directories(stick);
             fs::create_directory_symlink(stick, at);
         },
         [&](const fs::path&) {
             return "is a link to " + stick.string()
                 + ", which is a folder. Point the link at the table's file, or remove it.";
         }},
        {"a folder", "MembersList1",
         [](const fs::path& at) {
             fs::create_directory(at);
             std::ofstream(at / "notes.txt") << "kept";
         },
         [](const fs::path&) {
             return std::string("is a folder, not a table's file. Move the folder away or rename it.");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = tablePath(c.table);
        const fs::path aside = base() / (c.table + ".kept");
        fs::rename(at, aside);
        c.lay(at);
        const auto status = fs::symlink_status(at);
        const fs::path linked = fs::is_symlink(status) ? fs::read_symlink(at) : fs::path();
        const auto namesBefore = namesOf(c.table);
        messages.clear();

        reopen();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"The table " + at.string() + " " + c.why(at)});
        EXPECT_EQ(fs::symlink_status(at).type(), status.type());
        if (fs::is_symlink(status))
            EXPECT_EQ(fs::read_symlink(at), linked);
        else
            EXPECT_EQ(std::distance(fs::directory_iterator(at), fs::directory_iterator()), 1);
        EXPECT_EQ(namesOf(c.table), namesBefore);

        // Back as it was, the club opens again.
        fs::remove_all(at);
        fs::remove_all(stick);
        fs::rename(aside, at);
        messages.clear();
        reopen();
        EXPECT_TRUE(messages.none());
    }
}

// What the opening says of a link in a table's place whose target is no table of
// the program.
std::string noTableText(const fs::path& at, const fs::path& target)
{
    return "The table " + at.string() + " is a link to " + target.string()
        + ", which is not a table file of this program, so nothing is written through it."
          " Point the link at the table's file, or remove it.";
}

// A folder of the other member's alone (0700) holding a private file of theirs
// (0600), made as that member: "" when done.
std::string colleaguesPrivateFile(const fs::path& folder, const fs::path& file, const std::string& bytes)
{
    fs::create_directory(folder);
    if (const std::string refused = testsupport::shareWithTheClub(folder); !refused.empty())
        return refused;
    if (::chown(folder.c_str(), testsupport::kColleague, testsupport::kColleague) != 0
        || ::chmod(folder.c_str(), 0700) != 0)
        return "cannot give the folder to the other member";
    const auto made = testsupport::asMember(testsupport::kColleague, [&] {
        testsupport::writeBytes(file, bytes);
        return ::chmod(file.c_str(), 0600) == 0 ? std::string() : std::string("cannot make the file private");
    });
    return made.ran ? made.output : "cannot be the other member: " + made.output;
}

// A link in a table's place to a file that is not a table (a text file, a
// private file of another user) stops the opening by name, a kept table's and a
// table every opening empties alike, and the file it leads to is left as it was.
TEST_F(TableLinkOpening, ALinkToAFileThatIsNoTableStopsTheOpeningAndTheFileStays)
{
    openKestrels();
    const fs::path notes = base() / "notes.txt";
    testsupport::writeBytes(notes, "Race day: bring the clocks.\n");
    const fs::path theirs = base() / "colleague";
    const fs::path privateFile = theirs / "private.txt";
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(colleaguesPrivateFile(theirs, privateFile, "only mine\n"), "");
    }
    struct Case {
        const char* what;
        std::string table;
        fs::path target;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a table every opening empties, linked to a text file", "OldClubs", notes, false},
        {"a kept table, linked to a text file", "MembersList1", notes, false},
        {"a table every opening empties, linked to another user's private file", "OldClubs", privateFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root)
            continue;   // another user's file can be made only by root
        const fs::path at = tablePath(c.table);
        const fs::path aside = base() / (c.table + ".kept");
        fs::rename(at, aside);
        fs::create_symlink(c.target, at);
        const std::string bytes = testsupport::readBytes(c.target);
        const auto namesBefore = namesOf(c.table);
        messages.clear();

        reopen();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{noTableText(at, c.target)});
        EXPECT_TRUE(testsupport::readBytes(c.target) == bytes) << "the file the link leads to was written";
        EXPECT_EQ(fs::read_symlink(at), c.target);
        EXPECT_EQ(namesOf(c.table), namesBefore);

        fs::remove(at);
        fs::rename(aside, at);
    }
}

class SharedTableLinks : public TableLinkOpening {};

// In a club's folder shared by its group, a link in a table's place makes a
// member's opening write nothing through it, whoever laid it: another member's
// link to that member's private file or to a table of theirs elsewhere, and the
// member's own link to a table of theirs, renamed into the table's place by the
// other member, are all refused by name by the rule for links. What the links
// lead to is left byte for byte.
TEST_F(SharedTableLinks, AMembersLinkMakesTheOtherMembersOpeningWriteNothingThroughIt)
{
    SKIP_UNLESS_ROOT("a club's two members");
    ASSERT_EQ(testsupport::shareWithTheClub(base()), "");
    const auto openClub = [&] {
        pick("ClubCombo", "Kestrels");
        return std::string();
    };
    ASSERT_EQ(startAs(testsupport::kMember,
                      [&] {
                          add("ClubLable", "Kestrels");
                          modals.then([](QDialog&) {});   // the first opening's question
                          return openClub();
                      }),
              "");
    const fs::path folder = base() / "PavClub" / "Kestrels";
    const fs::path theirs = base() / "colleague";
    const fs::path privateFile = theirs / "private.txt";
    ASSERT_EQ(colleaguesPrivateFile(theirs, privateFile, "only mine\n"), "");
    const fs::path theirTable = theirs / "OldClubs.db";
    fs::copy_file(folder / "OldClubs.db", theirTable);
    ASSERT_EQ(::chown(theirTable.c_str(), testsupport::kColleague, testsupport::kColleague), 0);

    const fs::path at = folder / "OldClubs.db";
    const std::string behind = "The table " + at.string()
        + " lies behind a link that is not followed, so nothing is read or written through it. The link "
        + at.string() + " (to ";
    const std::string othersLink = ") was made by " + platform::userName(testsupport::kMember)
        + ": a link is followed only where this user or root made it. Remove the link, or make it again as this "
          "user in a folder nobody else may write.";
    const std::string renamed = ") lies in a folder that others may write, where anyone of them could have laid or "
                                "renamed it: a link is followed only in a folder nobody but this user or root may "
                                "write. Put the file itself in its place, or keep the link in a folder of this "
                                "user's alone.";
    struct Case {
        const char* what;
        fs::path target;
        uid_t maker;       // who made the link
        bool renamedThere;   // made at another name, then renamed into the table's place by the other member
        std::string said;
    };
    const Case cases[] = {
        {"the other member's link to the member's private file", privateFile, testsupport::kMember, false,
         behind + privateFile.string() + othersLink},
        {"the other member's link to a table of the member's elsewhere", theirTable, testsupport::kMember, false,
         behind + theirTable.string() + othersLink},
        {"the member's own link, renamed by the other member", theirTable, testsupport::kColleague, true,
         behind + theirTable.string() + renamed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = testsupport::readBytes(c.target);
        fs::rename(at, base() / "OldClubs.kept");
        const fs::path madeAt = c.renamedThere ? folder / "MyStick.db" : at;
        const auto laid = testsupport::asMember(c.maker, [&] {
            std::error_code ec;
            fs::create_symlink(c.target, madeAt, ec);
            return ec ? ec.message() : std::string();
        });
        ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
        if (c.renamedThere) {
            const auto moved = testsupport::asMember(testsupport::kMember, [&] {
                std::error_code ec;
                fs::rename(madeAt, at, ec);
                return ec ? ec.message() : std::string();
            });
            ASSERT_TRUE(moved.ran && moved.output.empty()) << moved.output;
        }

        EXPECT_EQ(startAs(testsupport::kColleague, openClub), "\nsaid: " + c.said);
        EXPECT_TRUE(testsupport::readBytes(c.target) == bytes) << "the file the link leads to was written";
        EXPECT_EQ(fs::read_symlink(at), c.target);

        fs::remove(at);
        fs::rename(base() / "OldClubs.kept", at);
    }
}

// A link to a table's file is that table: a kept table keeps its rows, and a
// table emptied at every opening is made anew where the link leads, the link kept.
TEST_F(TableLinkOpening, ALinkToATablesFileIsThatTable)
{
    openKestrels();
    testsupport::addRow(m_folder, "MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
    testsupport::addRow(m_folder, "OldClubs", {{"OrgName", "Eagles"}});
    store::engine().closeAll();
    const fs::path stick = base() / "stick";
    fs::create_directories(stick);
    for (const char* table : {"MembersList1", "OldClubs"}) {
        fs::rename(tablePath(table), stick / (std::string(table) + ".db"));
        fs::create_symlink(stick / (std::string(table) + ".db"), tablePath(table));
    }

    reopen();
    EXPECT_TRUE(messages.none());
    for (const char* table : {"MembersList1", "OldClubs"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tablePath(table))));
        EXPECT_EQ(fs::read_symlink(tablePath(table)), stick / (std::string(table) + ".db"));
    }
    EXPECT_EQ(testsupport::column(stick.string(), "MembersList1", "MemNo"), std::vector<std::string>{"17"});
    EXPECT_EQ(testsupport::rowCount(stick.string(), "OldClubs"), 0);
    EXPECT_EQ(testsupport::column("Pavset1", "MembersList1", "MemberName"), std::vector<std::string>{"J. Smit"});
}

}
