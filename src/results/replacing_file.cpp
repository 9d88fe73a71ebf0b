#include "replacing_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace results {

ReplacingFile::ReplacingFile(std::string path, store::Unmappable unmappable)
    : m_path(std::move(path)), m_unmappable(unmappable)
{
    std::vector<char> name(m_path.begin(), m_path.end());
    for (const char c : std::string(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        fail(errno);
    m_aside = name.data();
    // mkstemp makes the copy private; a result file is for others to read.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
}

ReplacingFile::~ReplacingFile()
{
    if (m_file)
        std::fclose(m_file);
    if (!m_aside.empty())
        ::unlink(m_aside.c_str());
}

void ReplacingFile::fail(int error)
{
    throw FileWriteError("Cannot write the file " + m_path + ": " + std::strerror(error));
}

void ReplacingFile::writeLine(const std::string& text)
{
    const std::string bytes = store::windows1252Bytes(text, m_unmappable);
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fwrite("\r\n", 1, 2, m_file) != 2)
        fail(errno);
}

void ReplacingFile::writeLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        writeLine(line);
}

void ReplacingFile::commit()
{
    std::FILE* file = m_file;
    m_file = nullptr;
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !flushed)
        fail(flushed ? errno : error);
    if (::rename(m_aside.c_str(), m_path.c_str()) != 0)
        fail(errno);
    m_aside.clear();
}

}
