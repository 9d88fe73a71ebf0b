// The way out a refused linked table file offers is one a user can follow: the
// copy it names, of the whole base folder, holds every table under one name and
// opens with its rows. The back-up line of the README copies the same way.
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

std::string refusalOf(const fs::path& folder)
{
    try {
        store::Table t(folder.string(), "Members");
        t.open();
        return "";
    } catch (const store::EngineError& refused) {
        return refused.what();
    }
}

// The command a text names between "or " and the next ')', as the user would type it.
std::string namedCommand(const std::string& text, const std::string& before)
{
    const auto at = text.find(before);
    if (at == std::string::npos)
        return "";
    const auto from = at + before.size();
    return text.substr(from, text.find_first_of(")`", from) - from);
}

nlink_t links(const fs::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_nlink : 0;
}

class LinkedTableWayOut : public StoreTest {};

TEST_F(LinkedTableWayOut, TheCopyTheRefusalNamesOpensWithItsRows)
{
    // A base folder holding an organisation and a copy of it made with links.
    const fs::path base = m_folder / "Base", organisation = base / "Club" / "Kestrels";
    const fs::path linked = base / "Club" / "Linked";
    fs::create_directories(organisation);
    {
        store::Table t(organisation.string(), "Members");
        t.createTable(membersDef());
        t.open();
        appendRows(t, twoMembers());
    }
    store::engine().closeAll();
    fs::create_directory(linked);
    for (const auto& entry : fs::directory_iterator(organisation))
        fs::create_hard_link(entry.path(), linked / entry.path().filename());

    const std::string message = refusalOf(linked);
    EXPECT_NE(message.find("Copy the whole base folder as plain files (a file manager's copy, or "
                           "cp -r --preserve=mode,timestamps) and start the program in the copy."),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("cp -a)"), std::string::npos) << message;

    const std::string command = namedCommand(message, "a file manager's copy, or ");
    ASSERT_EQ(command.rfind("cp ", 0), 0u) << message;
    const fs::path copy = m_folder / "Copy";
    const std::string run = command + " '" + base.string() + "' '" + copy.string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    for (const fs::path& there : {copy / "Club" / "Kestrels", copy / "Club" / "Linked"}) {
        SCOPED_TRACE(there.string());
        EXPECT_EQ(links(there / "Members.db"), 1u);
        EXPECT_EQ(refusalOf(there), "");
        store::Table t(there.string(), "Members");
        t.open();
        EXPECT_EQ(column(t, "MemNo"), (std::vector<std::string>{"1", "2"}));
    }
}

TEST(LinkedTableWayOutReadme, TheBackUpLineCopiesAsTheRefusalSays)
{
    std::ifstream in(PAVORIN_README);
    ASSERT_TRUE(in) << PAVORIN_README;
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto line = readme.find("~/PavorinData ~/PavorinData-backup`");
    ASSERT_NE(line, std::string::npos);
    const auto start = readme.rfind('`', line);
    EXPECT_EQ(readme.substr(start + 1, line - start - 1), "cp -r --preserve=mode,timestamps ");
    EXPECT_EQ(namedCommand(readme, "a file manager's copy, or\n`"), "cp -r --preserve=mode,timestamps");
}

}
