// A file's POSIX access ACL as the kernel keeps it in system.posix_acl_access,
// and the one that lets a file with another owner or group give everyone the
// access the earlier file gave them.
#pragma once
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace platform {

struct AccessEntry {
    enum Tag : std::uint16_t { Owner = 0x01, User = 0x02, OwningGroup = 0x04, Group = 0x08, Mask = 0x10, Others = 0x20 };
    std::uint16_t tag = 0;
    std::uint16_t perm = 0;   // rwx as 4, 2, 1
    std::uint32_t id = 0;     // the user or group of a User or Group entry
    bool operator==(const AccessEntry&) const = default;
};

// The entries of the ACL `bytes`, or where there is none (empty bytes), the three
// its permission bits `mode` stand for.
std::vector<AccessEntry> accessEntries(const std::vector<char>& bytes, mode_t mode);
// The entries in the kernel's order, as system.posix_acl_access takes them.
std::vector<char> accessListBytes(std::vector<AccessEntry> entries);

// The ACL of a file owned by `owner` and `group` (the new file's) that gives every
// user and group the access `earlier` gave them on a file owned by `earlierOwner`
// and `earlierGroup`: the earlier owner and group get named entries with what
// they had, the new owning group what others had (or its own named entry's), and
// the mask no more than those entries need, each entry cut to what the earlier
// mask let through so that nobody gains.
std::vector<AccessEntry> accessKeptFor(std::vector<AccessEntry> earlier, uid_t earlierOwner, gid_t earlierGroup,
                                       uid_t owner, gid_t group);

// `mode` with the group bits the ACL `entries` show there: its mask's, where it has one.
mode_t modeShowing(const std::vector<AccessEntry>& entries, mode_t mode);

// Whether the permission bits `mode` alone, with no ACL, still give the earlier
// owner (when the owner changed: through the group when they are in the new one,
// else as others) and the earlier group's members (when the group changed: as
// others) what they had.
bool accessKeptByModeAlone(mode_t mode, bool ownerChanged, bool groupChanged, bool earlierOwnerInNewGroup);

}
