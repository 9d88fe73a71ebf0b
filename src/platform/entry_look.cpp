/*
 * Reads an entry's own status through a held folder descriptor, adding the target text when it is
 * a link; the path form first lets walkTo find the folder and last name, then looks there the same
 * way.
 */
#include "entry_look.h"

#include "path_walk.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool EntryLook::link() const
{
    return error == 0 && S_ISLNK(mode);
}

EntryLook lookAtEntry(int folder, const std::string& name)
{
    EntryLook look;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        look.error = errno;
        return look;
    }
    look.mode = st.st_mode;
    look.status = st;
    if (S_ISLNK(st.st_mode)) {
        std::string target(4096, '\0');
        const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
        target.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
        look.linkTarget = std::move(target);
    }
    return look;
}

EntryLook lookAtPath(const std::string& path)
{
    const Walked walked = walkTo(path);
    if (walked.ok())
        return lookAtEntry(walked.folder.get(), walked.name);
    EntryLook look;
    // A walk can stop without an errno; EACCES then keeps the look from reading as a success.
    look.error = walked.error != 0 ? walked.error : EACCES;
    return look;
}

}
