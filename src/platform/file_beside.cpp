#include "file_beside.h"

#include "disk_sync.h"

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

}

FileBeside::FileBeside(std::string path) : m_path(std::move(path))
{
    // A link at the final name is followed: the file it names is replaced, the link kept.
    std::error_code ec;
    if (fs::is_symlink(m_path, ec)) {
        const fs::path target = fs::weakly_canonical(m_path, ec);
        if (!ec)
            m_path = target.string();
    }
    m_beside = (fs::path(folderOf(m_path)) / ("." + fs::path(m_path).filename().string() + ".writing-"
                                               + std::to_string(::getpid())))
                   .string();
    // A leftover of a killed run under this name goes; a link there is never followed.
    ::unlink(m_beside.c_str());
    m_fd = ::open(m_beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fail();
        return;
    }
    // The earlier file's permissions pass to the one that replaces it.
    struct stat earlier {};
    if (::stat(m_path.c_str(), &earlier) == 0)
        ::fchmod(m_fd, earlier.st_mode & 07777);
}

FileBeside::~FileBeside()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_placed && !m_beside.empty())
        ::unlink(m_beside.c_str());
}

bool FileBeside::fail()
{
    if (!m_error)
        m_error = std::error_code(errno, std::generic_category());
    return false;
}

bool FileBeside::write(const char* data, std::size_t size)
{
    if (m_error)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileBeside::finish()
{
    if (m_error)
        return false;
    const bool synced = ::fsync(m_fd) == 0;
    if (!synced)
        fail();
    const int fd = m_fd;
    m_fd = -1;
    // A delayed write can still be refused at the close.
    if (::close(fd) != 0)
        fail();
    return !m_error;
}

bool FileBeside::putInPlace()
{
    if (m_error)
        return false;
    if (std::rename(m_beside.c_str(), m_path.c_str()) != 0)
        return fail();
    m_placed = true;
    return syncToDisk(folderOf(m_path)) || fail();
}

std::error_code writeWholeFile(const std::string& path, std::string_view bytes)
{
    FileBeside file(path);
    if (file.write(bytes.data(), bytes.size()) && file.finish())
        file.putInPlace();
    return file.error();
}

}
