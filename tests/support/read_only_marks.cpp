#include "read_only_marks.h"

#include "no_override.h"
#include "platform/read_only_mark.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace testsupport {

std::optional<std::uint32_t> windowsAttributes(const std::filesystem::path& file)
{
    unsigned char bytes[4]{};
    if (::getxattr(file.c_str(), platform::windowsAttributesName, bytes, sizeof bytes) != sizeof bytes)
        return std::nullopt;
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::string setWindowsAttributes(const std::filesystem::path& file, std::uint32_t attributes)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(attributes >> 24),
                                    static_cast<unsigned char>(attributes >> 16),
                                    static_cast<unsigned char>(attributes >> 8), static_cast<unsigned char>(attributes)};
    if (::setxattr(file.c_str(), platform::windowsAttributesName, bytes, sizeof bytes, 0) != 0)
        return std::string("cannot set Windows' attributes: ") + std::strerror(errno);
    return {};
}

std::string markReadOnly(const std::filesystem::path& file, bool byMode)
{
    namespace fs = std::filesystem;
    if (byMode) {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
        return ec ? "cannot take the write bits off " + file.string() + ": " + ec.message() : std::string();
    }
    if (const std::string refused = setWindowsAttributes(file, kWindowsArchive | kWindowsReadOnly); !refused.empty())
        return "cannot mark " + file.string() + " read-only as Windows does: " + refused;
    return {};
}

std::string markReadOnly(const FileSystemKind& kind, const std::filesystem::path& file, bool asRoot)
{
    if (const std::string refused = markReadOnly(file, kind.keepsModes); !refused.empty())
        return refused;
    if (asRoot)
        return {};
    if (const std::string refused = giveUpFileOverride(); !refused.empty())
        return "cannot give up the override: " + refused;
    return {};
}

}
