#include "kept_attributes.h"

#include "read_only_mark.h"
#include "whole_file_write.h"

#include <cerrno>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kAcl = "system.posix_acl_access";

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// The bytes `get(buffer, size)` reads of an extended attribute (getxattr's way:
// the size asked with no buffer); empty when there are none to read.
template <typename Get>
std::vector<char> attributeBytes(const Get& get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size <= 0)
            return {};
        std::vector<char> bytes(static_cast<std::size_t>(size));
        const ssize_t got = get(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        // Grown meanwhile: asked again.
        if (errno != ERANGE)
            return {};
    }
}

std::vector<char> attribute(const std::string& path, const char* name)
{
    return attributeBytes([&](void* to, std::size_t size) { return ::getxattr(path.c_str(), name, to, size); });
}

std::vector<char> attribute(int fd, const char* name)
{
    return attributeBytes([&](void* to, std::size_t size) { return ::fgetxattr(fd, name, to, size); });
}

std::error_code giveOwner(int fd, const KeptAttributes& kept)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return lastError();
    // Only what differs is asked: a file system with one owner for every file may refuse any change.
    const bool otherOwner = st.st_uid != kept.owner, otherGroup = st.st_gid != kept.group;
    if (!otherOwner && !otherGroup)
        return {};
    if (::fchown(fd, otherOwner ? kept.owner : uid_t(-1), otherGroup ? kept.group : gid_t(-1)) == 0)
        return {};
    if (errno != EPERM)
        return lastError();
    return otherOwner ? WholeFileError::OwnerNotKept : WholeFileError::GroupNotKept;
}

std::error_code giveAcl(int fd, const std::vector<char>& acl)
{
    if (acl.empty()) {
        // One the folder's default ACL gave the new file is not the earlier file's.
        static_cast<void>(::fremovexattr(fd, kAcl));
        return {};
    }
    return ::fsetxattr(fd, kAcl, acl.data(), acl.size(), 0) == 0 ? std::error_code() : lastError();
}

std::error_code giveMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) == 0)
        return {};
    const std::error_code refused = lastError();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 0777 & ~mode) == 0)
        return {};
    return refused;
}

std::error_code giveWindowsAttributes(int fd, const std::vector<char>& attributes)
{
    if (attributes.empty() || attribute(fd, windowsAttributesName) == attributes)
        return {};
    return ::fsetxattr(fd, windowsAttributesName, attributes.data(), attributes.size(), 0) == 0 ? std::error_code()
                                                                                             : lastError();
}

}

KeptAttributes keptAttributes(const std::string& path, const struct stat& st)
{
    return {st.st_mode & 07777, st.st_uid, st.st_gid, attribute(path, kAcl), attribute(path, windowsAttributesName)};
}

std::error_code giveKeptAttributes(int fd, const KeptAttributes& kept)
{
    // The owner first, as a change of owner drops the set-id bits; the ACL before
    // the mode, which then sets its mask as the earlier file's mode shows it.
    if (const std::error_code ec = giveOwner(fd, kept))
        return ec;
    if (const std::error_code ec = giveAcl(fd, kept.acl))
        return ec;
    if (const std::error_code ec = giveMode(fd, kept.mode))
        return ec;
    return giveWindowsAttributes(fd, kept.windowsAttributes);
}

}
