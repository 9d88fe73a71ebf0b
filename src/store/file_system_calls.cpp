/*
 * Puts one question, whether the disk is to act full, in front of each operation that changes or
 * syncs the disk. On a yes the function reports ENOSPC and returns before touching any file;
 * otherwise it hands over to the platform layer or the system call. Renames, copies and folder
 * creation answer through `ec`, the two syncs through errno. The copy loop is the one piece of
 * work done here, and it asks once per copy, not per block.
 */
#include "file_system_calls.h"

#include "disk_fault_counter.h"
#include "platform/disk_sync.h"
#include "platform/held_entries.h"
#include "platform/path_walk.h"
#include "platform/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace store {

void renamePath(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return;
    }
    platform::renameEntry(from.string(), to.string(), ec);
}

void copyInPlace(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    // Below, `ec` is assigned only on failure, so an error left from the caller's previous call
    // would otherwise pass for this one's.
    ec.clear();
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return;
    }
    // Read the one way: no link the rule refuses is followed, and a pipe is refused, not waited on.
    platform::Opened source = platform::openFile(from.string(), O_RDONLY);
    const int in = source.fd.release();
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) {
        // A refused open may carry no error number; EACCES stands in, since a zero would read as
        // success.
        ec.assign(in < 0 ? (source.error ? source.error : EACCES) : errno, std::generic_category());
        if (in >= 0)
            ::close(in);
        return;
    }
    // The mask drops the file type bits: 0100640 gives 0640.
    platform::Opened target = platform::openFile(to.string(), O_WRONLY | O_CREAT | O_TRUNC, st.st_mode & 07777);
    const int out = target.fd.release();
    int failure = out < 0 ? (target.error ? target.error : EACCES) : 0;
    std::vector<char> block(out < 0 ? 0 : std::size_t{1} << 16);
    while (failure == 0) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        // A failed copy leaves what was written so far in `to`.
        if (got < 0 || (got > 0 && !platform::writeAll(out, block.data(), static_cast<std::size_t>(got))))
            failure = errno;
        // 150000 bytes take reads of 65536, 65536 and 18928, then a zero ends the loop.
        if (got == 0)
            break;
    }
    ::close(in);
    // A file system may tell a full disk only when the copy is closed.
    if (out >= 0 && ::close(out) != 0 && failure == 0)
        failure = errno;
    if (failure != 0)
        ec.assign(failure, std::generic_category());
}

bool syncPath(const std::string& path)
{
    if (diskOperationFails()) {
        // Set by hand, as no system call ran to set it.
        errno = ENOSPC;
        return false;
    }
    return platform::syncToDisk(path);
}

bool syncHeld(int fd)
{
    if (diskOperationFails()) {
        errno = ENOSPC;
        return false;
    }
    return ::fsync(fd) == 0;
}

bool createNewFolder(int folder, const std::string& folderPath, const std::string& name, std::error_code& ec)
{
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return false;
    }
    return platform::makeFolderIn(folder, folderPath, name, ec);
}

void renameHeld(int fromFolder, const std::string& from, int toFolder, const std::string& to, std::error_code& ec)
{
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return;
    }
    platform::renameIn(fromFolder, from, toFolder, to, ec);
}

}
