#include "change_refusal.h"

#include "folders.h"
#include "held_folders.h"
#include "read_only_mark.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool refusedAccess(int error) { return error == EACCES || error == EPERM; }

}

ChangeRefusal folderChangeRefusal(const std::string& folder)
{
    // A read-only mount answers so before any permission is looked at.
    const AtPath at = atPathOf(folder);
    const bool permitted = ::faccessat(at.folder, at.name.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    const int error = permitted ? 0 : errno;
    if (error == EROFS)
        return ChangeRefusal::DiskReadOnly;
    // Root passes the access check; a folder nobody may write is read-only for it
    // too. A folder's mark is its mode's alone: Windows' read-only attribute on a
    // folder only tells Explorer that it has settings of its own.
    struct stat st {};
    if (::fstatat(at.folder, at.name.c_str(), &st, 0) != 0 || !S_ISDIR(st.st_mode))
        return ChangeRefusal::None;
    if (hasReadOnlyMode(st))
        return ChangeRefusal::FolderMarked;
    return refusedAccess(error) ? ChangeRefusal::FolderNotPermitted : ChangeRefusal::None;
}

ChangeRefusal fileChangeRefusal(const std::string& path, const struct stat* st)
{
    if (const ChangeRefusal folder = folderChangeRefusal(folderOf(path)); folder != ChangeRefusal::None)
        return folder;
    if (!st)
        return ChangeRefusal::None;
    if (hasReadOnlyMode(*st))
        return ChangeRefusal::FileMarkedByMode;
    if (hasReadOnlyMark(path, *st))
        return ChangeRefusal::FileMarkedByAttribute;
    const AtPath at = atPathOf(path);
    if (::faccessat(at.folder, at.name.c_str(), W_OK, AT_EACCESS) != 0 && refusedAccess(errno))
        return ChangeRefusal::FileNotPermitted;
    return ChangeRefusal::None;
}

ChangeRefusal fileChangeRefusal(const std::string& path)
{
    struct stat st {};
    const AtPath at = atPathOf(path);
    return fileChangeRefusal(path, ::fstatat(at.folder, at.name.c_str(), &st, 0) == 0 ? &st : nullptr);
}

}
