// What a file written whole keeps of the earlier file it replaces: its mode, its
// owner and group, its POSIX ACL and Windows' attributes (as ntfs-3g shows them).
// A new file is its maker's; only root may give it another owner, and a plain
// user only a group of their own, so a file that cannot keep them is not
// replaced at all.
#pragma once
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <vector>

namespace platform {

struct KeptAttributes {
    mode_t mode = 0;   // permissions and the set-id and sticky bits
    uid_t owner = 0;
    gid_t group = 0;
    std::vector<char> acl;                 // system.posix_acl_access; empty: none
    std::vector<char> windowsAttributes;   // system.ntfs_attrib_be; empty: none shown
};

// What the file at `path`, whose status is `st`, gives the file that replaces it.
KeptAttributes keptAttributes(const std::string& path, const struct stat& st);

// Gives the new file open as `fd` what it keeps: WholeFileError::OwnerNotKept or
// GroupNotKept when this process may not give it that owner or group, else the
// system's error of the step refused, empty when all is kept. A file system that
// has one mode for every file (FAT, ntfs-3g mounted plainly) may refuse a mode:
// that is let be unless its own mode lets more in than the earlier file's.
std::error_code giveKeptAttributes(int fd, const KeptAttributes& kept);

}
