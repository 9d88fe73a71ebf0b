/*
 * Runs a piece of test work in a forked child and brings its answer back as text. The parent makes
 * an empty folder, the child mounts a tmpfs over it in its own namespace and calls the work with a
 * SmallDisk, and the returned string travels through a pipe while the exit code tells how the work
 * ended. A filler file on that disk takes up space until a chosen room is left. A probe run
 * through the same path finds out once per process whether all this can be done here.
 */
#include "small_disk.h"

#include "platform/write_all.h"
#include "tied_fork.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Why the work's place could not be made in the child: told as it is, not as a throw.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Exit codes of the child, read by the parent.
constexpr int workReturned = 0;
// The parent tells only 0 from the rest: 2 and 3 both leave `ran` false, and the output says why.
constexpr int diskRefused = 2;
constexpr int workThrew = 3;

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    // Flushing makes the kernel take or refuse the text now, so the stream's state tells the
    // result.
    file.flush();
    return static_cast<bool>(file);
}

// In the child: a mount namespace of its own (and a user namespace unless root),
// with a tmpfs of `size` bytes over `folder`. "" when mounted, else why not.
std::string mountSmallDisk(const fs::path& folder, std::uintmax_t size)
{
    // Both ids are read before unshare: in a new user namespace without a map they would read as
    // the overflow id. User 1000 gives the map line "0 1000 1".
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        // Root inside the namespace is this user outside it.
        if (!writeFile("/proc/self/setgroups", "deny")
            || !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return systemError("writing the namespace's user map");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return systemError("unshare(CLONE_NEWNS)");
    }
    // The mount stays in this namespace: nothing propagates back to the machine's.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("making the mounts private");
    const std::string options = "size=" + std::to_string(size) + ",mode=0700";
    if (mount("pavorin-small-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return systemError("mounting a tmpfs");
    return {};
}

// Reads until every write end of the pipe is closed. An interrupted read is retried; another error
// ends with what has come so far.
std::string readAll(int fd)
{
    std::string text;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n > 0)
            text.append(block, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            return text;
    }
}

fs::path newMountPoint()
{
    // mkdtemp writes the final name over the X's in this buffer.
    std::string pattern = (fs::temp_directory_path() / "pavorin-small-disk.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}

SmallDisk::SmallDisk(fs::path folder) : m_folder(std::move(folder)), m_filler(m_folder / ".small-disk-filler")
{
}

std::uintmax_t SmallDisk::freeBytes() const
{
    struct statvfs info {};
    if (statvfs(m_folder.c_str(), &info) != 0)
        return 0;
    // Free blocks times their size: 256 blocks of 4096 bytes are 1048576.
    return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
}

bool SmallDisk::leaveFree(std::uintmax_t room)
{
    // The old filler goes first, so its bytes count as free.
    makeRoom();
    const std::uintmax_t free = freeBytes();
    if (free < room)
        return false;
    const int fd = ::open(m_filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::uintmax_t fill = free - room;
    // posix_fallocate refuses a length of zero, so an exact fit skips it. It reserves real blocks:
    // with 1048576 free and a room of 8192, the filler takes 1040384.
    const bool filled = fill == 0 || posix_fallocate(fd, 0, static_cast<off_t>(fill)) == 0;
    ::close(fd);
    return filled;
}

void SmallDisk::makeRoom()
{
    std::error_code ignored;
    fs::remove(m_filler, ignored);
}

const std::string& smallDiskRefusal()
{
    static const std::string refusal = [] {
        const SmallDiskRun probe = onSmallDisk(1 << 20, [](SmallDisk& disk) {
            // A write past the room must fail as a full disk does.
            if (!disk.leaveFree(0))
                return std::string("the probe could not fill the disk");
            std::ofstream file(disk.folder() / "over");
            file << std::string(8192, 'x');
            file.flush();
            return file ? std::string("a write on the full disk did not fail") : std::string();
        });
        // A probe that ran gives its own verdict, where "" means small disks work.
        if (!probe.ran)
            return probe.output.empty() ? std::string("the probe's child died") : probe.output;
        return probe.output;
    }();
    return refusal;
}

SmallDiskRun runInChild(const std::function<std::string()>& work)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return {false, systemError("pipe")};
    const pid_t child = testsupport::tiedFork();
    if (child == -1) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {false, systemError("fork")};
    }
    if (child == 0) {
        ::close(channel[0]);
        int code = workReturned;
        std::string output;
        try {
            output = work();
        } catch (const Refused& refused) {
            // Refused is itself a std::exception, so this handler has to come before the general
            // one.
            output = refused.what();
            code = diskRefused;
        } catch (const std::exception& error) {
            output = std::string("the work threw: ") + error.what();
            code = workThrew;
        } catch (...) {
            output = "the work threw";
            code = workThrew;
        }
        platform::writeAll(channel[1], output.data(), output.size());
        // Nothing of the test's process ends here: no exit handlers, no leak report.
        _exit(code);
    }
    ::close(channel[1]);
    SmallDiskRun run;
    // Drained before the wait: a child with more output than the pipe holds would block in its
    // write and never exit.
    run.output = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        // What the child had sent before the signal is kept behind the notice.
        run.output = "the child died of signal " + std::to_string(WTERMSIG(status)) + " after: " + run.output;
        return run;
    }
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == workReturned;
    return run;
}

SmallDiskRun onSmallDisk(std::uintmax_t size, const std::function<std::string(SmallDisk&)>& work)
{
    const fs::path folder = newMountPoint();
    if (folder.empty())
        return {false, systemError("making a mount point")};
    SmallDiskRun run = runInChild([&] {
        if (const std::string refused = mountSmallDisk(folder, size); !refused.empty())
            throw Refused(refused);
        SmallDisk disk(folder);
        return work(disk);
    });
    std::error_code ignored;
    // The mount existed only in the child's namespace, so here the folder is still empty and a
    // plain remove is enough.
    fs::remove(folder, ignored);
    return run;
}

}
