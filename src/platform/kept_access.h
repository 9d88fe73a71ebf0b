// The ACL a file saved by another user gets, so that the earlier file's owner,
// group and every named user and group keep the access they had, and nobody but
// the saver gains any. The rule is the kernel's: the owner entry for the owner;
// a named user's entry, masked, for that user; else every group-class entry
// (the owning group's and named groups') of a group the user is in, masked, any
// one granting all that is asked; others' only where no such entry matched.
#pragma once
#include "access_list.h"

#include <optional>
#include <sys/types.h>
#include <vector>

namespace platform {

// The change a save by another user makes: the earlier file's owner and group,
// the new file's, and what is known of the two users.
struct OwnerChange {
    uid_t earlierOwner = 0;
    gid_t earlierGroup = 0;
    uid_t owner = 0;
    gid_t group = 0;
    // What the new owner could do with the earlier file (rwx as 4, 2, 1): theirs still.
    unsigned ownerHad = 0;
    // The groups the earlier owner is in; none where the accounts do not tell.
    std::optional<std::vector<gid_t>> earlierOwnersGroups;
};

// The ACL for the new file of `change` that replaces one with the ACL `earlier`
// (all its entries, as modeEntries gives them where it had none). The new owner
// gets the earlier owner's access and their own; the earlier owner a named entry
// with their own access, only where what the entries below (or others') give
// them through the groups they are in is not just that access, or their groups
// are unknown, so that a member who leaves the group loses what the group gave
// them; the earlier group a named entry, named users and groups theirs, each cut
// to what the earlier mask let through, and the mask what those entries need.
// Where the group changes, the new owning group's members who were no
// group-class member get others' access, and one who also is gets no more than
// their entries gave: where both cannot hold, the owning group's entry takes
// what others' access or any group-class entry lacks, so those members lose
// rather than anyone gain. The earlier group's two entries (its owning one and
// a named one of its own, read side by side) become one that holds no more than
// either gave.
AccessList accessKeptFor(const AccessList& earlier, const OwnerChange& change);

// `mode` with the permission bits the ACL `entries` show: the owner's and
// others' entries, and the mask's where it has one, else the owning group's.
mode_t modeShowing(const AccessList& entries, mode_t mode);

// Whether the permission bits `mode` alone, with no ACL, give the earlier owner
// (when the owner changed: through the group when they are in the new one, else
// as others) and the earlier group's and the new group's members (when the
// group changed: as others, or through the new group) just what they had.
bool accessKeptByModeAlone(mode_t mode, bool ownerChanged, bool groupChanged, bool earlierOwnerInNewGroup);

}
