// One running program per folder: a second start is refused while the first
// runs, and the folder is free again once the first process is gone, however it
// ended. A folder locked as itself is held whatever link or new name reaches it.
#include "platform/folder_lock.h"
#include "killed_run.h"
#include "temp_folder.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FolderLock;

// Another copy of the program: a child that takes the folder and runs until it is
// killed. Kill it to let go; the folder's holder is then gone as after any end.
class HoldingChild {
public:
    HoldingChild(const std::string& folder, FolderLock::Target target)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = testsupport::tiedFork();
        if (m_pid == 0) {
            const FolderLock lock(folder, target);
            const char held = lock.status() == FolderLock::Status::Held ? 'H' : '-';
            if (write(ready[1], &held, 1) != 1)
                _exit(3);
            pause();
            _exit(0);
        }
        // Closed here first, so a child that died before its answer reads as an end.
        close(ready[1]);
        char held = 0;
        m_held = m_pid > 0 && read(ready[0], &held, 1) == 1 && held == 'H';
        close(ready[0]);
    }
    ~HoldingChild() { kill(); }
    bool holds() const { return m_held; }
    void kill()
    {
        testsupport::killAndReap(m_pid);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_held = false;
};

TEST(FolderLock, OneHolderPerFolderUntilItsProcessEnds)
{
    testsupport::TempFolder folder;
    HoldingChild first(folder.str(), FolderLock::Target::LockFile);
    ASSERT_TRUE(first.holds());

    {
        const FolderLock second(folder.str());
        EXPECT_EQ(second.status(), FolderLock::Status::Busy);
    }
    // Another folder is not held by it.
    testsupport::TempFolder other;
    EXPECT_EQ(FolderLock(other.str()).status(), FolderLock::Status::Held);

    first.kill();
    const FolderLock after(folder.str());
    EXPECT_EQ(after.status(), FolderLock::Status::Held);
    EXPECT_EQ(FolderLock(folder.str()).status(), FolderLock::Status::Busy);
    EXPECT_TRUE(std::filesystem::exists(folder / FolderLock::fileName));
}

TEST(FolderLock, AFolderLockedAsItselfIsHeldThroughALinkAndUnderANewName)
{
    namespace fs = std::filesystem;
    testsupport::TempFolder place;
    const fs::path folder = place / "Kestrels", link = place / "Through", renamed = place / "Renamed";
    fs::create_directory(folder);
    fs::create_directory_symlink(folder, link);
    HoldingChild first(folder.string(), FolderLock::Target::Folder);
    ASSERT_TRUE(first.holds());

    EXPECT_EQ(FolderLock(link.string(), FolderLock::Target::Folder).status(), FolderLock::Status::Busy);
    fs::rename(folder, renamed);
    EXPECT_EQ(FolderLock(renamed.string(), FolderLock::Target::Folder).status(), FolderLock::Status::Busy);
    // Nothing was added among the folder's files, and its lock file is another lock.
    EXPECT_TRUE(fs::is_empty(renamed));
    EXPECT_EQ(FolderLock(renamed.string()).status(), FolderLock::Status::Held);

    first.kill();
    const FolderLock after(renamed.string(), FolderLock::Target::Folder);
    ASSERT_EQ(after.status(), FolderLock::Status::Held);
    fs::create_directory(folder);
    EXPECT_TRUE(after.holdsFolder(renamed.string()));
    EXPECT_FALSE(after.holdsFolder(link.string()));   // now a link to another folder
    EXPECT_FALSE(FolderLock(renamed.string()).holdsFolder(renamed.string()));
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileFails)
{
    testsupport::TempFolder folder;
    for (const auto target : {FolderLock::Target::LockFile, FolderLock::Target::Folder}) {
        const FolderLock lock((folder / "missing").string(), target);
        EXPECT_EQ(lock.status(), FolderLock::Status::Failed);
        EXPECT_FALSE(lock.error().empty());
    }
}

}
