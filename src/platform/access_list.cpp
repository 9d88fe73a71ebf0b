/*
 * Carries a file's access ACL between libacl's own form and plain entries. Reading turns each
 * library entry into an AccessEntry; giving builds a library list from the entries, has it checked
 * whole and only then sets it on the open file. Failures come back as the system's error, or as
 * EINVAL for a tag or permission that has no counterpart here. A file system that keeps no ACL
 * counts as having none when reading or dropping, but its refusal is passed on when giving.
 */
#include "access_list.h"

#include "last_error.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <type_traits>
#include <sys/acl.h>
#include <sys/stat.h>
#include <utility>

namespace platform {

namespace {

using Tag = AccessEntry::Tag;

// acl_t is itself a pointer, so the unique_ptr is made on what it points to, and the list is freed
// on each way out.
struct AclFree {
    void operator()(void* p) const { ::acl_free(p); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

constexpr std::pair<Tag, acl_tag_t> kTags[] = {
    {Tag::Owner, ACL_USER_OBJ}, {Tag::User, ACL_USER}, {Tag::OwningGroup, ACL_GROUP_OBJ},
    {Tag::Group, ACL_GROUP},    {Tag::Mask, ACL_MASK}, {Tag::Others, ACL_OTHER},
};
// Paired by index with kPermBits: the loops over one also index the other, so order and length
// must match.
constexpr acl_perm_t kPerms[] = {ACL_READ, ACL_WRITE, ACL_EXECUTE};
constexpr unsigned kPermBits[] = {4, 2, 1};

bool notKept(int error)
{
    return error == ENOTSUP || error == ENOSYS;
}

std::error_code invalid()
{
    return std::make_error_code(std::errc::invalid_argument);
}

// Fills `to` from one library entry; read and execute, for example, give 4 | 1 = 5. On an error
// `to` may be half filled, so the caller drops it.
std::error_code readEntry(acl_entry_t from, AccessEntry& to)
{
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    acl_permset_t perms = nullptr;
    if (::acl_get_tag_type(from, &tag) != 0 || ::acl_get_permset(from, &perms) != 0)
        return lastError();
    const auto known = std::find_if(std::begin(kTags), std::end(kTags), [&](const auto& t) { return t.second == tag; });
    if (known == std::end(kTags))
        return invalid();
    to.tag = known->first;
    to.perm = 0;
    for (std::size_t i = 0; i < std::size(kPerms); ++i)
        if (::acl_get_perm(perms, kPerms[i]) == 1)
            to.perm |= kPermBits[i];
    to.id = 0;
    if (tag == ACL_USER || tag == ACL_GROUP) {
        void* id = ::acl_get_qualifier(from);
        if (!id)
            return lastError();
        to.id = tag == ACL_USER ? *static_cast<uid_t*>(id) : *static_cast<gid_t*>(id);
        ::acl_free(id);
    }
    return {};
}

// Takes the list by reference because acl_create_entry may allocate it anew and change the
// pointer. After an error the entry can stay behind half made, so the list must not be given to a
// file.
std::error_code addEntry(acl_t& acl, const AccessEntry& from)
{
    const auto known = std::find_if(std::begin(kTags), std::end(kTags), [&](const auto& t) { return t.first == from.tag; });
    if (from.perm > 7 || known == std::end(kTags))
        return invalid();
    acl_entry_t entry = nullptr;
    acl_permset_t perms = nullptr;
    if (::acl_create_entry(&acl, &entry) != 0 || ::acl_set_tag_type(entry, known->second) != 0
        || ::acl_get_permset(entry, &perms) != 0 || ::acl_clear_perms(perms) != 0)
        return lastError();
    for (std::size_t i = 0; i < std::size(kPerms); ++i)
        if ((from.perm & kPermBits[i]) != 0 && ::acl_add_perm(perms, kPerms[i]) != 0)
            return lastError();
    if (from.tag == Tag::User) {
        const uid_t id = from.id;
        return ::acl_set_qualifier(entry, &id) == 0 ? std::error_code() : lastError();
    }
    if (from.tag == Tag::Group) {
        const gid_t id = from.id;
        return ::acl_set_qualifier(entry, &id) == 0 ? std::error_code() : lastError();
    }
    return {};
}

}

// 0640 gives Owner 6, OwningGroup 4 and Others 0; the bits above the lowest nine are masked away.
AccessList modeEntries(mode_t mode)
{
    return {{Tag::Owner, unsigned(mode >> 6) & 7, 0},
            {Tag::OwningGroup, unsigned(mode >> 3) & 7, 0},
            {Tag::Others, unsigned(mode) & 7, 0}};
}

std::error_code readAccessList(const std::string& path, AccessList& entries)
{
    entries.clear();
    // The permission bits say all where there is nothing more.
    const int extended = ::acl_extended_file(path.c_str());
    if (extended == 0 || (extended < 0 && notKept(errno)))
        return {};
    if (extended < 0)
        return lastError();
    const Acl acl(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
    if (!acl)
        return notKept(errno) ? std::error_code() : lastError();
    acl_entry_t entry = nullptr;
    for (int got = ::acl_get_entry(acl.get(), ACL_FIRST_ENTRY, &entry); got == 1;
         got = ::acl_get_entry(acl.get(), ACL_NEXT_ENTRY, &entry)) {
        AccessEntry read;
        if (const std::error_code ec = readEntry(entry, read)) {
            entries.clear();
            return ec;
        }
        entries.push_back(read);
    }
    return {};
}

bool hasDefaultAccessList(const std::string& folder)
{
    const Acl acl(::acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT));
    return acl && ::acl_entries(acl.get()) > 0;
}

std::error_code giveAccessList(int fd, const AccessList& entries)
{
    acl_t made = ::acl_init(static_cast<int>(entries.size()));
    if (!made)
        return lastError();
    std::error_code ec;
    // The first error stops the adding, but there is no return here: the list must first reach its
    // owner below, which frees it.
    for (const AccessEntry& e : entries)
        if (!ec)
            ec = addEntry(made, e);
    // acl_create_entry may move the list: it is owned from here, as it is now.
    const Acl acl(made);
    if (ec)
        return ec;
    if (::acl_valid(acl.get()) != 0)
        return invalid();
    return ::acl_set_fd(fd, acl.get()) == 0 ? std::error_code() : lastError();
}

std::error_code dropAccessList(int fd)
{
    const int extended = ::acl_extended_fd(fd);
    if (extended == 0 || (extended < 0 && notKept(errno)))
        return {};
    if (extended < 0)
        return lastError();
    // While an ACL with a mask is in place the group bits show that mask, so a file with
    // OwningGroup 4 and Mask 6 ends with 6 for its group.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return lastError();
    // An ACL the permission bits say whole is kept as those bits alone.
    const Acl acl(::acl_from_mode(st.st_mode));
    if (!acl)
        return lastError();
    return ::acl_set_fd(fd, acl.get()) == 0 ? std::error_code() : lastError();
}

}
