#include "new_file_mode.h"

#include "access_list.h"
#include "held_folders.h"
#include "last_error.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool sharedWithGroup(const std::string& folder)
{
    struct stat st {};
    const AtPath at = atPathOf(folder);
    return ::fstatat(at.folder, at.name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID) != 0
        && (st.st_mode & S_IWGRP) != 0 && !hasDefaultAccessList(folder);
}

std::error_code shareNewEntry(int fd, const std::string& folder)
{
    if (!sharedWithGroup(folder))
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return lastError();
    // The set-group-ID bit a new folder took from its folder is kept, so what is made in it is shared too.
    const mode_t mode = st.st_mode & 07777;
    const mode_t shared = mode | ((mode & S_IRWXU) >> 3);
    if (shared == mode || ::fchmod(fd, shared) == 0)
        return {};
    return lastError();
}

}
