// One running program per folder: a second start is refused while the first
// runs, and the folder is free again once the first process is gone, however it
// ended. A folder locked as itself is held whatever link or new name reaches it.
#include "platform/folder_lock.h"
#include "killed_run.h"
#include "no_override.h"
#include "small_disk.h"
#include "temp_folder.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Other processes taking and dropping many byte-range locks over and over, as a
// machine busy with databases does: the system's list of locks runs to pages and
// changes while it is read.
class LockChurn {
public:
    explicit LockChurn(const std::filesystem::path& file)
    {
        for (int i = 0; i < 4; ++i) {
            const pid_t pid = testsupport::tiedFork();
            if (pid == 0)
                churn(file);
            m_pids.push_back(pid);
        }
    }
    ~LockChurn()
    {
        for (const pid_t pid : m_pids)
            testsupport::killAndReap(pid);
    }
    LockChurn(const LockChurn&) = delete;
    LockChurn& operator=(const LockChurn&) = delete;

private:
    [[noreturn]] static void churn(const std::filesystem::path& file)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        for (;;) {
            // A byte apart, so each range is a lock of its own.
            for (off_t at = 0; at < 200; at += 2) {
                struct flock range {};
                range.l_type = F_RDLCK;
                range.l_whence = SEEK_SET;
                range.l_start = at;
                range.l_len = 1;
                ::fcntl(fd, F_SETLK, &range);
            }
            struct flock all {};
            all.l_type = F_UNLCK;
            all.l_whence = SEEK_SET;
            ::fcntl(fd, F_SETLK, &all);
        }
    }

    std::vector<pid_t> m_pids;
};

// The refusal names who holds the folder however many locks other processes take
// and drop meanwhile.
TEST(FolderLock, TheHolderIsToldWhileOtherProcessesTakeAndDropLocks)
{
    testsupport::TempFolder folder;
    HoldingChild first(folder.str(), FolderLock::Target::Folder);
    ASSERT_TRUE(first.holds());
    const LockChurn churn(folder / "churned");
    int untold = 0;
    for (int refusal = 0; refusal < 300; ++refusal) {
        const FolderLock second(folder.str(), FolderLock::Target::Folder);
        ASSERT_EQ(second.status(), FolderLock::Status::Busy);
        if (second.holder() != ::geteuid())
            ++untold;
    }
    EXPECT_EQ(untold, 0);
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

// A link laid at the lock file's name that leads nowhere makes nothing where it
// points: the start fails, naming the link.
TEST(FolderLock, ALinkAtTheLockFilesNameThatLeadsNowhereMakesNothing)
{
    namespace fs = std::filesystem;
    testsupport::TempFolder folder;
    const fs::path target = folder / "elsewhere" / "planted";
    fs::create_directory(folder / "elsewhere");
    fs::create_symlink(target, folder / FolderLock::fileName);
    const FolderLock lock(folder.str());
    EXPECT_EQ(lock.status(), FolderLock::Status::Failed);
    EXPECT_NE(lock.error().find("is a link to a file that is not there"), std::string::npos) << lock.error();
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

// A pipe at the lock file's name would hang the start before any window: the
// lock is refused within seconds, naming the pipe and the way out. Tried in a
// child the alarm ends, so a hang fails instead of hanging the suite.
TEST(FolderLock, APipeAtTheLockFilesNameIsToldWithoutWaiting)
{
    namespace fs = std::filesystem;
    testsupport::TempFolder folder;
    const fs::path pipe = folder / FolderLock::fileName;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0664), 0);
    const auto run = testsupport::runInChild([&] {
        ::alarm(10);
        const FolderLock lock(folder.str());
        return lock.status() == FolderLock::Status::Failed ? lock.error() : std::string("not refused");
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_NE(run.output.find(pipe.string() + " is a pipe"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Move it away or remove it"), std::string::npos) << run.output;
}

// The lock file is made as any new file of the folder (0666 through the umask),
// so another member of the folder's group takes it after this one.
TEST(FolderLock, TheLockFileIsMadeThroughTheUmask)
{
    for (const mode_t umask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        SCOPED_TRACE(umask);
        testsupport::TempFolder folder;
        const auto run = testsupport::runInChild([&] {
            ::umask(umask);
            const FolderLock lock(folder.str());
            return lock.status() == FolderLock::Status::Held ? "" : "not held: " + lock.error();
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
        struct stat st {};
        ASSERT_EQ(::stat((folder / FolderLock::fileName).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~umask);
    }
}

// Whoever may read the lock file takes it: a lock file this user may not write,
// or a folder that takes no new file, still keeps a second copy out. A lock file
// this user may not even read is told, with its owner.
TEST(FolderLock, AReadOnlyLockFileOrFolderStillKeepsASecondCopyOut)
{
    struct Case {
        const char* what;
        bool lockFileThere;
        mode_t lockFileMode, folderMode;
        FolderLock::Status want;
        FolderLock::Target heldAs;
    };
    const Case cases[] = {
        {"a lock file only read", true, 0444, 0755, FolderLock::Status::Held, FolderLock::Target::LockFile},
        {"a lock file only read in a folder only read", true, 0444, 0555, FolderLock::Status::Held,
         FolderLock::Target::LockFile},
        {"no lock file in a folder only read", false, 0, 0555, FolderLock::Status::Held, FolderLock::Target::Folder},
        {"a lock file not to be read", true, 0, 0755, FolderLock::Status::Unreadable, FolderLock::Target::LockFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        const std::filesystem::path file = folder / FolderLock::fileName;
        if (c.lockFileThere) {
            { std::ofstream made(file); }
            ASSERT_EQ(::chmod(file.c_str(), c.lockFileMode), 0);
        }
        ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);
        const auto run = testsupport::runInChild([&]() -> std::string {
            if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                return "cannot give up the override: " + refused;
            const FolderLock lock(folder.str());
            std::string wrong;
            if (lock.status() != c.want)
                wrong += " status " + std::to_string(int(lock.status())) + " (" + lock.error() + ")";
            if (lock.heldAs() != c.heldAs)
                wrong += " held as another target";
            if (c.want == FolderLock::Status::Unreadable && lock.lockFileOwner() != ::geteuid())
                wrong += " the owner is not told";
            if (c.want == FolderLock::Status::Held) {
                const FolderLock second(folder.str());
                if (second.status() != FolderLock::Status::Busy)
                    wrong += " a second copy is not kept out";
            }
            return wrong;
        });
        ::chmod(folder.path().c_str(), 0755);
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
        // Nothing was made in a folder that takes no new file.
        EXPECT_EQ(std::filesystem::exists(file), c.lockFileThere);
    }
}

}
