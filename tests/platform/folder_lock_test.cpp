// One running program per folder: a second start is refused while the first
// runs, and the folder is free again once the first process is gone, however it
// ended. A folder locked as itself is held whatever link or new name reaches it.
#include "platform/folder_lock.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FolderLock;

TEST(FolderLock, OneHolderPerFolderUntilItsProcessEnds)
{
    testsupport::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The first copy: a child that takes the folder and runs until it is killed.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        const FolderLock lock(folder.str());
        const char held = lock.status() == FolderLock::Status::Held ? 'H' : '-';
        if (write(ready[1], &held, 1) != 1)
            _exit(3);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'H');

    {
        const FolderLock second(folder.str());
        EXPECT_EQ(second.status(), FolderLock::Status::Busy);
    }
    // Another folder is not held by it.
    testsupport::TempFolder other;
    EXPECT_EQ(FolderLock(other.str()).status(), FolderLock::Status::Held);

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    close(ready[0]);
    close(ready[1]);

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
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        const FolderLock lock(folder.string(), FolderLock::Target::Folder);
        const char held = lock.status() == FolderLock::Status::Held ? 'H' : '-';
        if (write(ready[1], &held, 1) != 1)
            _exit(3);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'H');

    EXPECT_EQ(FolderLock(link.string(), FolderLock::Target::Folder).status(), FolderLock::Status::Busy);
    fs::rename(folder, renamed);
    EXPECT_EQ(FolderLock(renamed.string(), FolderLock::Target::Folder).status(), FolderLock::Status::Busy);
    // Nothing was added among the folder's files, and its lock file is another lock.
    EXPECT_TRUE(fs::is_empty(renamed));
    EXPECT_EQ(FolderLock(renamed.string()).status(), FolderLock::Status::Held);

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    close(ready[0]);
    close(ready[1]);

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
