// The mode a new file of the program is asked for: what every program asks,
// so that the umask and the folder's default ACL take from it what the folder's
// users expect (a group's folder keeps its files the group's to write).
#pragma once
#include <sys/types.h>

namespace platform {

inline constexpr mode_t kNewFileMode = 0666;

}
