#include "read_only_marking.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace testsupport {

namespace {

// Windows' attributes as ntfs-3g shows them, big-endian: 0x20 archive, 0x01 read-only.
constexpr unsigned char kWindowsReadOnly[4] = {0, 0, 0, 0x21};

}

std::string markReadOnly(const std::filesystem::path& file, bool byMode)
{
    namespace fs = std::filesystem;
    if (byMode) {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
        return ec ? "cannot take the write bits off " + file.string() + ": " + ec.message() : std::string();
    }
    if (::setxattr(file.c_str(), "system.ntfs_attrib_be", kWindowsReadOnly, sizeof kWindowsReadOnly, 0) != 0)
        return "cannot mark " + file.string() + " read-only as Windows does: " + std::strerror(errno);
    return {};
}

}
