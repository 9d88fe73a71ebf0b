#include "file_beside.h"

#include "disk_sync.h"
#include "ended_writes.h"
#include "write_all.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A file system without files that have no name refuses O_TMPFILE in one of these ways.
bool noUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool entryExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name taken by another writer, or one a cleaner is removing, is passed over.
constexpr int kNameTries = 16;

class WholeFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "whole file"; }
    std::string message(int value) const override
    {
        switch (static_cast<WholeFileError>(value)) {
        case WholeFileError::ReadOnly:
            return "the file is read-only";
        case WholeFileError::NameNotConfirmed:
            return "the file is in place, but the disk did not confirm its name";
        }
        return "unknown";
    }
};

}

const std::error_category& wholeFileCategory()
{
    static const WholeFileCategory category;
    return category;
}

std::error_code make_error_code(WholeFileError error)
{
    return {static_cast<int>(error), wholeFileCategory()};
}

bool isReadOnlyFile(const std::string& path)
{
    // Only a file that is there: a folder that cannot be searched is refused elsewhere.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // The effective ids, as the system grants a write: root's override counts.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

FileBeside::FileBeside(std::string path, DiskFaults faults) : m_path(std::move(path)), m_faults(faults)
{
    // A link at the final name is followed: the file it names is replaced, the link kept.
    std::error_code ec;
    if (fs::is_symlink(m_path, ec)) {
        const fs::path target = fs::weakly_canonical(m_path, ec);
        if (!ec)
            m_path = target.string();
    }
    m_folder = folderOf(m_path);
    // Renaming over a file needs only the folder's permission: the file's own is asked here.
    if (isReadOnlyFile(m_path)) {
        fail(WholeFileError::ReadOnly);
        return;
    }
    clearEndedWrites(m_folder);
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        m_unnamed = true;
        m_held = ::dup(m_fd);
        // Taken before the file has any name, so nobody else can hold it.
        if (m_held < 0 || !holdAsWriting(m_held, {}))
            fail();
        return;
    }
    if (noUnnamedFiles(errno))
        openNamed();
    else
        fail();
}

void FileBeside::openNamed()
{
    for (int tries = 0; tries < kNameTries; ++tries) {
        m_beside = writingName(m_path);
        // A link there is never followed.
        m_fd = ::open(m_beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno == EEXIST)
            continue;
        if (m_fd < 0) {
            m_beside.clear();
            fail();
            return;
        }
        m_held = ::dup(m_fd);
        if (m_held >= 0 && holdAsWriting(m_held, m_beside))
            return;
        if (m_held < 0) {
            fail();
            return;
        }
        ::close(m_fd);
        ::close(m_held);
        m_fd = m_held = -1;
    }
    m_beside.clear();
    fail(std::make_error_code(std::errc::device_or_resource_busy));
}

FileBeside::~FileBeside()
{
    // The name goes while the lock still holds, so no cleaner takes it meanwhile.
    if (!m_placed && !m_beside.empty())
        ::unlink(m_beside.c_str());
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_held >= 0)
        ::close(m_held);
}

bool FileBeside::fail()
{
    return fail(std::error_code(errno, std::generic_category()));
}

bool FileBeside::fail(std::error_code error)
{
    if (!m_error)
        m_error = error;
    return false;
}

bool FileBeside::faultAsked()
{
    return m_faults && m_faults();
}

bool FileBeside::write(const char* data, std::size_t size)
{
    if (m_error)
        return false;
    if (faultAsked())
        return fail(std::make_error_code(std::errc::no_space_on_device));
    return writeAll(m_fd, data, size) || fail();
}

bool FileBeside::finish()
{
    if (m_error)
        return false;
    // The earlier file's permissions pass to the one that replaces it.
    struct stat earlier {};
    if (::stat(m_path.c_str(), &earlier) == 0)
        ::fchmod(m_fd, earlier.st_mode & 07777);
    if (::fsync(m_fd) != 0)
        fail();
    const int fd = m_fd;
    m_fd = -1;
    // A delayed write can still be refused at the close; the held descriptor keeps the file.
    if (::close(fd) != 0)
        fail();
    return !m_error;
}

bool FileBeside::linkTo(const std::string& name)
{
    if (faultAsked()) {
        errno = ENOSPC;
        return false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(m_held);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc the descriptor itself is linked, where the system allows it.
    return errno == ENOENT && ::linkat(m_held, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// A file with no name takes the final name at once when that is free; else
// (linkat replaces nothing) it takes a writing name, to be renamed over it at once.
bool FileBeside::giveName()
{
    if (!entryExists(m_path)) {
        if (linkTo(m_path)) {
            m_placed = true;
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string beside = writingName(m_path);
        if (linkTo(beside)) {
            m_beside = beside;
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    return fail(std::make_error_code(std::errc::device_or_resource_busy));
}

bool FileBeside::putInPlace(const std::function<void()>& oncePlaced)
{
    if (m_error)
        return false;
    if (m_unnamed && !giveName())
        return false;
    if (!m_placed) {
        if (faultAsked())
            return fail(std::make_error_code(std::errc::no_space_on_device));
        if (std::rename(m_beside.c_str(), m_path.c_str()) != 0)
            return fail();
        m_placed = true;
    }
    ::close(m_held);
    m_held = -1;
    if (oncePlaced)
        oncePlaced();
    if (faultAsked() || !syncToDisk(m_folder))
        return fail(WholeFileError::NameNotConfirmed);
    return true;
}

std::error_code writeWholeFile(const std::string& path, std::string_view bytes, FileBeside::DiskFaults faults)
{
    FileBeside file(path, faults);
    if (file.write(bytes.data(), bytes.size()) && file.finish())
        file.putInPlace();
    return file.error();
}

}
