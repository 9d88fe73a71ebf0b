#include "kept_attributes.h"

#include "access_list.h"
#include "change_refusal.h"
#include "held_folders.h"
#include "kept_access.h"
#include "last_error.h"
#include "read_only_mark.h"
#include "user_accounts.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kUserPrefix = "user.";

// The bytes `get(buffer, size)` reads (getxattr's and listxattr's way: the size
// asked with no buffer) into `bytes`: empty when there are none to read, the
// system's error when they could not be read.
template <typename Get>
std::error_code attributeBytes(const Get& get, std::vector<char>& bytes)
{
    bytes.clear();
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0 && (errno == ENODATA || errno == ENOTSUP))
            return {};
        if (size <= 0)
            return size == 0 ? std::error_code() : lastError();
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = get(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return {};
        }
        bytes.clear();
        // Grown meanwhile: asked again.
        if (errno != ERANGE)
            return lastError();
    }
}

std::vector<char> attribute(const std::string& path, const char* name)
{
    std::vector<char> bytes;
    static_cast<void>(attributeBytes(
        [&](void* to, std::size_t size) { return ::getxattr(path.c_str(), name, to, size); }, bytes));
    return bytes;
}

std::vector<char> attribute(int fd, const char* name)
{
    std::vector<char> bytes;
    static_cast<void>(
        attributeBytes([&](void* to, std::size_t size) { return ::fgetxattr(fd, name, to, size); }, bytes));
    return bytes;
}

// Each user.* attribute of the file at `path` into `kept`.
std::error_code readUserAttributes(const std::string& path,
                                   std::vector<std::pair<std::string, std::vector<char>>>& kept)
{
    std::vector<char> names;
    if (const std::error_code ec = attributeBytes(
            [&](void* to, std::size_t size) { return ::listxattr(path.c_str(), static_cast<char*>(to), size); },
            names))
        return ec;
    for (std::size_t at = 0; at < names.size();) {
        std::string name(names.data() + at);
        at += name.size() + 1;
        if (!name.starts_with(kUserPrefix))
            continue;
        std::vector<char> value;
        const std::error_code ec = attributeBytes(
            [&](void* to, std::size_t size) { return ::getxattr(path.c_str(), name.c_str(), to, size); }, value);
        // One this user may not read (a file they may only write) is not theirs to copy.
        if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
            continue;
        if (ec)
            return ec;
        kept.emplace_back(std::move(name), std::move(value));
    }
    return {};
}

std::error_code setAttribute(int fd, const char* name, const std::vector<char>& value)
{
    return ::fsetxattr(fd, name, value.data(), value.size(), 0) == 0 ? std::error_code() : lastError();
}

// Says what was refused when the file system has no room for an attribute of
// `size` bytes while the disk has room for it and a block to hold it: the
// attribute does not fit, the disk is not full. A value too large for any
// attribute (E2BIG) never fits.
std::error_code fitted(int fd, std::error_code ec, std::size_t size, const std::error_category& refused)
{
    if (ec == std::errc::argument_list_too_long)
        return {ec.value(), refused};
    struct statvfs disk {};
    if (ec != std::errc::no_space_on_device || ::fstatvfs(fd, &disk) != 0)
        return ec;
    const std::uintmax_t room = std::uintmax_t{disk.f_bavail} * disk.f_frsize;
    return room < size + disk.f_bsize ? ec : std::error_code(ec.value(), refused);
}

// An ACL's size as the system stores it: a header and an entry of 8 bytes each.
std::size_t aclSize(const AccessList& entries)
{
    return 4 + 8 * entries.size();
}

class DoesNotFitCategory : public std::error_category {
public:
    explicit DoesNotFitCategory(const char* what) : m_what(what) {}
    const char* name() const noexcept override { return m_what; }
    std::string message(int value) const override
    {
        return std::string(m_what) + ": " + std::generic_category().message(value);
    }

private:
    const char* m_what;
};

bool notSupported(const std::error_code& ec)
{
    return ec == std::errc::operation_not_supported || ec == std::errc::not_supported;
}

// Gives the owner and group, or as much of them as this process may: the group
// alone where a plain user is in it.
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
    if (otherOwner && otherGroup && ::fchown(fd, uid_t(-1), kept.group) != 0 && errno != EPERM)
        return lastError();
    return {};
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

// The ACL and mode as the earlier file had them where the new one has its owner
// and group; else an ACL that keeps everyone's access through entries of their
// own, and the mode that shows its mask. The mode comes last, as an ACL set by a
// user outside the file's group drops the set-group-id bit.
std::error_code giveAccess(int fd, const KeptAttributes& kept)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return lastError();
    const bool ownerChanged = st.st_uid != kept.owner, groupChanged = st.st_gid != kept.group;
    if (!ownerChanged && !groupChanged) {
        // One the folder's default ACL gave the new file is not the earlier file's.
        if (const std::error_code ec = kept.acl.empty() ? dropAccessList(fd) : giveAccessList(fd, kept.acl))
            return fitted(fd, ec, aclSize(kept.acl), accessListDoesNotFitCategory());
        return giveMode(fd, kept.mode);
    }
    const OwnerChange change{kept.owner, kept.group, st.st_uid, st.st_gid, kept.ownAccess,
                             ownerChanged ? groupsOf(kept.owner) : std::nullopt};
    const AccessList entries = accessKeptFor(kept.acl.empty() ? modeEntries(kept.mode) : kept.acl, change);
    const std::error_code ec = giveAccessList(fd, entries);
    if (!ec)
        return giveMode(fd, modeShowing(entries, kept.mode));
    if (!notSupported(ec))
        return fitted(fd, ec, aclSize(entries), accessListDoesNotFitCategory());
    const bool ownerInGroup = ownerChanged && userInGroup(kept.owner, st.st_gid);
    // The saver, the new owner, keeps what they could do.
    const mode_t mode = ownerChanged ? kept.mode | mode_t{kept.ownAccess} << 6 : kept.mode;
    if (kept.acl.empty() && accessKeptByModeAlone(kept.mode, ownerChanged, groupChanged, ownerInGroup))
        return giveMode(fd, mode);
    return ownerChanged ? ChangeRefusal::OwnerNotKept : ChangeRefusal::GroupNotKept;
}

std::error_code giveUserAttributes(int fd, const KeptAttributes& kept)
{
    for (const auto& [name, value] : kept.userAttributes)
        if (const std::error_code ec = setAttribute(fd, name.c_str(), value))
            return fitted(fd, ec, name.size() + value.size(), attributeDoesNotFitCategory());
    return {};
}

}

const std::error_category& accessListDoesNotFitCategory()
{
    static const DoesNotFitCategory category("the file's access list (ACL) does not fit its file system");
    return category;
}

const std::error_category& attributeDoesNotFitCategory()
{
    static const DoesNotFitCategory category("an extended attribute of the file does not fit its file system");
    return category;
}

KeptAttributes keptAttributes(const std::string& path, const struct stat& st)
{
    KeptAttributes kept;
    kept.mode = st.st_mode & 07777;
    kept.owner = st.st_uid;
    kept.group = st.st_gid;
    // From the held folder the file lies in, where there is one.
    const AtPath at = atPathOf(path);
    const std::string named = at.procName();
    kept.unread = readAccessList(named, kept.acl);
    for (const auto& [request, bit] : {std::pair{R_OK, 4u}, std::pair{W_OK, 2u}, std::pair{X_OK, 1u}})
        if (::faccessat(at.folder, at.name.c_str(), request, AT_EACCESS) == 0)
            kept.ownAccess |= bit;
    kept.windowsAttributes = attribute(named, windowsAttributesName);
    if (!kept.unread)
        kept.unread = readUserAttributes(named, kept.userAttributes);
    return kept;
}

std::error_code giveKeptAttributes(int fd, const KeptAttributes& kept)
{
    if (kept.unread)
        return kept.unread;
    // The owner first, as a change of owner drops the set-id bits.
    if (const std::error_code ec = giveOwner(fd, kept))
        return ec;
    if (const std::error_code ec = giveAccess(fd, kept))
        return ec;
    if (const std::error_code ec = giveUserAttributes(fd, kept))
        return ec;
    return giveWindowsAttributes(fd, kept);
}

std::error_code giveWindowsAttributes(int fd, const KeptAttributes& kept)
{
    if (kept.windowsAttributes.empty() || attribute(fd, windowsAttributesName) == kept.windowsAttributes)
        return {};
    return setAttribute(fd, windowsAttributesName, kept.windowsAttributes);
}

}
