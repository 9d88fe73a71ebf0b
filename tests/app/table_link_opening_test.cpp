// A table's name that leads to no file stops the opening with a message naming
// the table and why, and stays as it was; a link to a table's file is that table.
#include "main_window_fixture.h"
#include "table_rows.h"

#include "store/engine.h"
#include "ui/shared_values.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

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
