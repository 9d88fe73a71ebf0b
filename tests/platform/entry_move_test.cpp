#include "platform/entry_move.h"
#include "platform/path_walk.h"
#include "file_bytes.h"
#include "temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

platform::MoveOutcome moved(const fs::path& from, const fs::path& to, const std::string& name)
{
    const auto source = platform::openFolder(from.string());
    const auto target = platform::openFolder(to.string());
    EXPECT_TRUE(source.ok() && target.ok());
    return platform::moveEntryAt(source.fd.get(), target.fd.get(), name);
}

// A folder with a file, a hidden file and a link to a private file beside it.
void layFolder(const fs::path& folder, const fs::path& privateFile)
{
    fs::create_directories(folder / "inner");
    testsupport::writeBytes(folder / "inner" / "t.db", "rows");
    testsupport::writeBytes(folder / ".hidden", "kept");
    fs::create_symlink(privateFile, folder / "key");
}

}

// A rename into place, or nothing at all where the new folder already holds the
// name: what is there, even a link to a private file, is never moved over.
TEST(MoveEntryAt, RenamesOrLeavesATakenNameAsItIs)
{
    testsupport::TempFolder base;
    fs::create_directories(base / "to");
    testsupport::writeBytes(base / "private", "secret\n");
    layFolder(base / "from" / "Races", base / "private");
    EXPECT_EQ(moved(base / "from", base / "to", "Races"), platform::MoveOutcome::Moved);
    EXPECT_FALSE(fs::exists(base / "from" / "Races"));
    EXPECT_EQ(testsupport::readBytes(base / "to" / "Races" / "inner" / "t.db"), "rows");
    EXPECT_EQ(fs::read_symlink(base / "to" / "Races" / "key"), base / "private");

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> lay;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& at) { testsupport::writeBytes(at, "earlier"); }},
        {"a link to a private file", [&](const fs::path& at) { fs::create_symlink(base / "private", at); }},
        {"a dangling link", [&](const fs::path& at) { fs::create_symlink(base / "nowhere", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeBytes(base / "from" / "notes.txt", "mine");
        c.lay(base / "to" / "notes.txt");
        EXPECT_EQ(moved(base / "from", base / "to", "notes.txt"), platform::MoveOutcome::Taken);
        EXPECT_EQ(testsupport::readBytes(base / "from" / "notes.txt"), "mine");
        EXPECT_EQ(testsupport::readBytes(base / "private"), "secret\n");
        EXPECT_FALSE(fs::exists(base / "nowhere"));
        fs::remove_all(base / "to" / "notes.txt");
    }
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

// The copy leaves the original, copies a link as a link (never what it leads
// to), and is refused whole where the new folder holds the name already.
TEST_F(MoveAcrossFileSystems, RefusedRenameCopiesWithoutFollowingLinksOrReplacing)
{
    testsupport::writeBytes(m_here / "private", "secret\n");
    layFolder(m_other / "Races", m_here / "private");
    testsupport::writeBytes(m_other / "FixList.db", "rows");
    EXPECT_EQ(moved(m_other, m_here.path(), "FixList.db"), platform::MoveOutcome::Copied);
    EXPECT_EQ(testsupport::readBytes(m_other / "FixList.db"), "rows");
    EXPECT_EQ(testsupport::readBytes(m_here / "FixList.db"), "rows");

    EXPECT_EQ(moved(m_other, m_here.path(), "Races"), platform::MoveOutcome::Copied);
    EXPECT_TRUE(fs::exists(m_other / "Races" / "inner" / "t.db"));
    EXPECT_EQ(testsupport::readBytes(m_here / "Races" / "inner" / "t.db"), "rows");
    EXPECT_EQ(testsupport::readBytes(m_here / "Races" / ".hidden"), "kept");
    EXPECT_TRUE(fs::is_symlink(m_here / "Races" / "key"));
    EXPECT_EQ(fs::read_symlink(m_here / "Races" / "key"), m_here / "private");

    testsupport::writeBytes(m_other / "FixList.db", "later");
    EXPECT_EQ(moved(m_other, m_here.path(), "FixList.db"), platform::MoveOutcome::Taken);
    EXPECT_EQ(testsupport::readBytes(m_here / "FixList.db"), "rows");
}

TEST_F(MoveAcrossFileSystems, ARefusedCopyLeavesNothingAndAReadOnlyEntryIsNotCopied)
{
    fs::create_directories(m_other / "Races" / "a");
    testsupport::writeBytes(m_other / "Races" / "a" / "t.db", "rows");
    ASSERT_EQ(::mkfifo((m_other / "Races" / "z-pipe").c_str(), 0600), 0);
    EXPECT_EQ(moved(m_other, m_here.path(), "Races"), platform::MoveOutcome::Failed);
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_here / "Races")));
    EXPECT_TRUE(fs::exists(m_other / "Races" / "a" / "t.db"));

    testsupport::writeBytes(m_other / "locked.db", "rows");
    fs::permissions(m_other / "locked.db", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(moved(m_other, m_here.path(), "locked.db"), platform::MoveOutcome::ReadOnly);
    EXPECT_FALSE(fs::exists(m_here / "locked.db"));
}
