// Who holds a lock the program could not take, as far as the system tells: the
// kernel's list of locks (/proc/locks) names the process holding each, by the
// device and inode of the file locked, and the process's status in /proc its user.
#pragma once
#include <optional>
#include <sys/types.h>

namespace platform {

// The user of the process holding a whole-file lock (flock) on the file open as
// `fd`; none where the system does not tell (no /proc, a process of another
// namespace, or one gone meanwhile).
std::optional<uid_t> lockHoldersUser(int fd);

}
