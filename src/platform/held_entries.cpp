/*
 * Makes, looks at, renames and removes single entries by name relative to a folder descriptor the
 * caller keeps open. Each function clears the caller's error before its system call, so what is in
 * it afterwards comes from this call alone.
 */
#include "held_entries.h"

#include "last_error.h"
#include "new_file_mode.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool makeFolderIn(int folder, const std::string& folderPath, const std::string& name, std::error_code& error)
{
    error.clear();
    if (::mkdirat(folder, name.c_str(), 0777) != 0) {
        if (errno != EEXIST)
            error = lastError();
        return false;
    }
    // Its maker may always set its mode: a refusal would leave it as the umask made it.
    const HeldFd made(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (made.valid())
        error = shareNewEntry(made.get(), folderPath);
    // False here still leaves the new folder on disk: only giving it the sharing failed.
    return !error;
}

HeldFd makeFileIn(int folder, const std::string& name, int flags, mode_t mode, std::error_code& error)
{
    error.clear();
    // O_NONBLOCK is added for the open alone; unless the caller's flags asked for it, it is taken
    // off again, so later reads and writes act as those flags say.
    HeldFd made(::openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!made.valid())
        error = lastError();
    else if ((flags & O_NONBLOCK) == 0)
        ::fcntl(made.get(), F_SETFL, ::fcntl(made.get(), F_GETFL) & ~O_NONBLOCK);
    return made;
}

bool entryIn(int folder, const std::string& name, std::error_code& error)
{
    error.clear();
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        error = lastError();
    return false;
}

bool removeFrom(int folder, const std::string& name, std::error_code& error)
{
    error.clear();
    if (::unlinkat(folder, name.c_str(), 0) == 0)
        return true;
    if (errno != ENOENT)
        error = lastError();
    return false;
}

bool removeFileFrom(int folder, const std::string& name, std::error_code& error)
{
    error.clear();
    struct stat st {};
    // A look that fails, for whatever reason, also returns false with the error clear; only the
    // removal itself can set it.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    return removeFrom(folder, name, error);
}

void renameIn(int fromFolder, const std::string& from, int toFolder, const std::string& to, std::error_code& error)
{
    error.clear();
    if (::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) != 0)
        error = lastError();
}

}
