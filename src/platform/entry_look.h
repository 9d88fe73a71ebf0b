// What lies at a name itself, looked at in a folder held (one the walk reached,
// the folders on its way judged by the link rule): a link there is told as a
// link, with what it says, and never followed.
#pragma once
#include <string>
#include <sys/types.h>

namespace platform {

struct EntryLook {
    int error = 0;            // the look's errno: ENOENT when nothing is there
    mode_t mode = 0;          // the entry's own type and permissions
    std::string linkTarget;   // a link's text as written in it
    bool link() const;
};

// The entry `name` of the held folder `folder`.
EntryLook lookAtEntry(int folder, const std::string& name);

}
