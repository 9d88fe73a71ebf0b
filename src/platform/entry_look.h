// What lies at a name itself, looked at in a folder held (one the walk reached,
// the folders on its way judged by the link rule): a link there is told as a
// link, with what it says, and never followed.
#pragma once
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

struct EntryLook {
    int error = 0;            // the look's errno: ENOENT when nothing is there
    mode_t mode = 0;          // the entry's own type and permissions
    std::string linkTarget;   // a link's text as written in it
    struct stat status {};    // the rest of the entry's own status: size, times, device and inode
    bool link() const;
};

// The entry `name` of the held folder `folder`.
EntryLook lookAtEntry(int folder, const std::string& name);

// The entry a path leads to, as the walk finds it (path_walk.h): a link on the
// way or at the last name is judged by the rule and followed, so this is what
// stat(2) would say of the file, never of a place a refused link leads to.
// `error` is the walk's errno where it stops (EPERM for a link the rule refuses).
EntryLook lookAtPath(const std::string& path);

}
