// A file's POSIX access ACL as plain entries, read from files and given to them
// through the system's ACL library (libacl), which checks every value before the
// kernel sees it: nothing here reads or writes the ACL's bytes.
#pragma once
#include <string>
#include <system_error>
#include <sys/types.h>
#include <vector>

namespace platform {

struct AccessEntry {
    enum class Tag { Owner, User, OwningGroup, Group, Mask, Others };
    Tag tag = Tag::Others;
    unsigned perm = 0;   // rwx as 4, 2, 1
    unsigned id = 0;     // the user or group of a User or Group entry; 0 for the others
    bool operator==(const AccessEntry&) const = default;
};
using AccessList = std::vector<AccessEntry>;

// The three entries the permission bits `mode` stand for where a file has no ACL.
AccessList modeEntries(mode_t mode);

// The ACL of the file at `path` (a link followed) into `entries`: empty where it
// has none beyond its permission bits, or its file system keeps none. Else the
// system's error, `entries` empty.
std::error_code readAccessList(const std::string& path, AccessList& entries);

// Whether the folder at `folder` has a default ACL, which gives every file made
// in it its access in place of the umask. False where it cannot be read.
bool hasDefaultAccessList(const std::string& folder);

// Gives the file open as `fd` the ACL `entries`, which also sets the permission
// bits it shows. EINVAL where the library finds it no valid ACL (an entry missing
// or twice, a permission above 7), the file system's refusal (ENOTSUP where it
// keeps no ACL): nothing is given then.
std::error_code giveAccessList(int fd, const AccessList& entries);

// Takes from the file open as `fd` an ACL beyond its permission bits (one its
// folder's default ACL gave it), leaving the bits as they show now. Nothing is
// asked of a file system that keeps no ACL.
std::error_code dropAccessList(int fd);

}
