// A real small file system for full-disk tests: a tmpfs mounted in a child
// process's own user and mount namespace (no root needed where the kernel allows
// unprivileged user namespaces; as root only the mount namespace is new), so the
// code under test meets the kernel's own ENOSPC, not an imitation of it. The mount
// goes with the child; nothing outside it sees the small disk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// The small disk as the work in the child sees it.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder);

    // The root of the mounted file system: everything the work writes goes below.
    const std::filesystem::path& folder() const { return m_folder; }
    // Fills the disk with a file of its own so that `room` bytes are left free
    // (rounded down to the file system's blocks); an earlier filling is replaced.
    // False when there is already less room than that.
    bool leaveFree(std::uintmax_t room);
    // Removes the filling: all the room there is again.
    void makeRoom();
    // Bytes free now.
    std::uintmax_t freeBytes() const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_filler;
};

// Why small disks cannot be made on this machine (the namespace or the mount
// refused), or "" when they can. Asked once a process, in a child.
const std::string& smallDiskRefusal();

// The result of work run on a small disk.
struct SmallDiskRun {
    bool ran = false;     // false: the disk could not be made, or the child died
    std::string output;   // what the work returned, or why it did not run or end
};

// Forks and runs `work` in the child; what it returns comes back through a pipe,
// and a throw or a crash is told in `output` with `ran` false. Nothing of the
// test framework runs in the child. Fork with no table open.
SmallDiskRun runInChild(const std::function<std::string()>& work);

// Forks; in the child mounts an empty tmpfs of `size` bytes and runs `work` on it;
// what `work` returns (an account the test compares, "" for all well) comes back
// through a pipe. A throw or a crash in the child is told in `output` with
// `ran` false. Nothing of the test framework runs in the child: assert in the
// parent on what comes back. Fork with no table open.
SmallDiskRun onSmallDisk(std::uintmax_t size, const std::function<std::string(SmallDisk&)>& work);

}

// Skips the test with a notice where small disks cannot be made, or fails it with
// the reason when PAVORIN_REQUIRE_TMPFS is set (the test script sets it).
#define SKIP_WITHOUT_SMALL_DISKS()                                                                           \
    do {                                                                                                    \
        const std::string& refusal_ = ::testsupport::smallDiskRefusal();                                   \
        if (!refusal_.empty()) {                                                                            \
            if (std::getenv("PAVORIN_REQUIRE_TMPFS"))                                                       \
                FAIL() << "a small file system is required here (PAVORIN_REQUIRE_TMPFS) and cannot be made: " \
                       << refusal_;                                                                         \
            GTEST_SKIP() << "no small file system can be made here: " << refusal_;                           \
        }                                                                                                   \
    } while (false)
