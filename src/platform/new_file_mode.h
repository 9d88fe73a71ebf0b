// The mode a new file or folder of the program is made with: what every program
// asks (0666, 0777), from which the umask or the folder's default ACL take. In a
// folder a group shares, the group then gets what the owner has whatever the
// maker's umask, as a shared repository keeps its files its group's: one
// member's umask 022 must not lock the others out of what that member made.
// A folder is shared when it has the set-group-ID bit and its group may write
// in it, and it has no default ACL: where it has one, that ACL says what new
// files get and nothing is added to it.
#pragma once
#include <string>
#include <system_error>
#include <sys/types.h>

namespace platform {

inline constexpr mode_t kNewFileMode = 0666;

// Whether what is made in `folder` is its group's to change as much as its owner's.
bool sharedWithGroup(const std::string& folder);

// Gives the file or folder open as `fd`, just made in `folder`, its owner's
// permission bits as its group's too where `folder` is shared; nothing
// elsewhere. The system's error where the mode could not be set.
std::error_code shareNewEntry(int fd, const std::string& folder);

}
