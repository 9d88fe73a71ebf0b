#include "platform/folders.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FolderEntries, ListsHiddenEntriesSortedWithoutDots)
{
    testsupport::TempFolder folder;
    std::ofstream(folder / "b.db") << "x";
    std::ofstream(folder / ".hidden") << "x";
    fs::create_directory(folder / "a");
    EXPECT_EQ(platform::folderEntries(folder.str()), (std::vector<std::string>{".hidden", "a", "b.db"}));
    EXPECT_TRUE(platform::folderEntries((folder / "missing").string()).empty());
}

TEST(MoveEntry, RenamesAFolderWithEverythingInIt)
{
    testsupport::TempFolder base;
    fs::create_directories(base / "from" / "inner");
    std::ofstream(base / "from" / "inner" / "t.db") << "rows";
    EXPECT_EQ(platform::moveEntry((base / "from").string(), (base / "to").string()), platform::MoveOutcome::Moved);
    EXPECT_FALSE(fs::exists(base / "from"));
    EXPECT_TRUE(fs::exists(base / "to" / "inner" / "t.db"));
}

// A rename across file systems is refused by the system, which is the one refusal a
// test can bring about even with every permission.
class MoveAcrossFileSystems : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder may itself be the memory-backed one: then a folder
        // on disk is the other file system.
        struct stat tmp{};
        ASSERT_EQ(stat(fs::temp_directory_path().c_str(), &tmp), 0);
        for (const fs::path& candidate : {fs::path("/dev/shm"), fs::path("/var/tmp"), fs::current_path()}) {
            struct stat other{};
            if (stat(candidate.c_str(), &other) != 0 || other.st_dev == tmp.st_dev || access(candidate.c_str(), W_OK) != 0)
                continue;
            std::string pattern = (candidate / "pavorin-test-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            m_other = pattern;
            return;
        }
        GTEST_SKIP() << "no second file system at hand";
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!m_other.empty()) {
            fs::permissions(m_other, fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove_all(m_other, ec);
        }
    }
    fs::path m_other;
    testsupport::TempFolder m_here;
};

TEST_F(MoveAcrossFileSystems, RefusedRenameCopiesAndLeavesTheOriginal)
{
    std::ofstream(m_other / "FixList.db") << "rows";
    EXPECT_EQ(platform::moveEntry((m_other / "FixList.db").string(), (m_here / "FixList.db").string()),
              platform::MoveOutcome::Copied);
    EXPECT_TRUE(fs::exists(m_other / "FixList.db"));
    std::ifstream copy(m_here / "FixList.db");
    std::string text;
    copy >> text;
    EXPECT_EQ(text, "rows");
}

TEST_F(MoveAcrossFileSystems, RefusedRenameOfAReadOnlyEntryDoesNothing)
{
    std::ofstream(m_other / "locked.db") << "rows";
    fs::permissions(m_other / "locked.db", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(platform::moveEntry((m_other / "locked.db").string(), (m_here / "locked.db").string()),
              platform::MoveOutcome::ReadOnly);
    EXPECT_FALSE(fs::exists(m_here / "locked.db"));
}
