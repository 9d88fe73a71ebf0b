// What a file written whole keeps of the earlier file it replaces: its mode, its
// owner and group, its POSIX ACL, its user's extended attributes (a desktop's
// tags and comments, named streams on NTFS) and Windows' attributes (as ntfs-3g
// shows them). A new file is its maker's; only root may give it another owner,
// and a plain user only a group of their own: where they cannot, the earlier
// owner and group keep their access through entries of the file's ACL.
#pragma once
#include "access_list.h"

#include <string>
#include <system_error>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

struct KeptAttributes {
    mode_t mode = 0;   // permissions and the set-id and sticky bits
    uid_t owner = 0;
    gid_t group = 0;
    AccessList acl;                        // empty: none beyond the mode
    unsigned ownAccess = 0;                // what this process may do with it: rwx as 4, 2, 1
    std::vector<char> windowsAttributes;   // system.ntfs_attrib_be; empty: none shown
    // Each user.* extended attribute, by name.
    std::vector<std::pair<std::string, std::vector<char>>> userAttributes;
    // The system's error where the ACL or a user's attribute could not be read
    // (one this user may not read is left out): the new file is then given
    // nothing, as it would lose what could not be read.
    std::error_code unread;
};

// What the file at `path`, whose status is `st`, gives the file that replaces it.
KeptAttributes keptAttributes(const std::string& path, const struct stat& st);

// Gives the new file open as `fd` what it keeps, and the owner and group where
// this process may. Where it may not, the saver keeps at least the access they
// had, and the earlier owner and group keep theirs through named entries of the
// ACL where the groups they are in would not give it them, no user or group but
// the new owner gaining any (kept_access.h); where the file system takes no ACL and the
// mode alone would not give everyone just what they had,
// ChangeRefusal::OwnerNotKept or GroupNotKept. Else the system's error of the
// step refused (what the earlier file has could not be read, or the system's
// library finds the ACL invalid), empty when all is given. A file system that
// has one mode for every file (FAT, ntfs-3g mounted plainly) may refuse a mode:
// that is let be unless its own mode lets more in than the earlier file's.
std::error_code giveKeptAttributes(int fd, const KeptAttributes& kept);

// What giveKeptAttributes returns where the file system has no room for the
// new file's ACL, or for one of its user's extended attributes, while the disk
// has room (or where the value is larger than any the system takes): the value
// is the system's error number (ENOSPC, E2BIG), and no such error compares
// equal to a full disk.
const std::error_category& accessListDoesNotFitCategory();
const std::error_category& attributeDoesNotFitCategory();

// Windows' attributes given again to the file open as `fd` once it has its final
// name: ntfs-3g's hide_dot_files sets or clears "hidden" by the name's first dot.
std::error_code giveWindowsAttributes(int fd, const KeptAttributes& kept);

}
