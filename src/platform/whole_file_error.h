// Why a file written whole was refused, or what is uncertain after it: errors of
// their own category, beside the system's errno values.
#pragma once
#include <system_error>
#include <type_traits>

namespace platform {

// Refusals come before anything is written (the folder and file as they were);
// NameNotConfirmed after the new file has its name.
enum class WholeFileError {
    // The file's owner marked it read-only (hasReadOnlyMark): whoever runs, root too.
    MarkedReadOnly = 1,
    // The file is not marked, but the system does not let this process write it
    // (its permissions or ACL leave this user out).
    NotPermitted,
    // The file is another user's, and this user may not give a new file that
    // owner; where the file system takes no ACL, the earlier owner could not be
    // given their access to it another way.
    OwnerNotKept,
    // The same for the file's group, one this user is not in.
    GroupNotKept,
    // The folder the file goes in has no write permission in its mode for anyone:
    // its owner marked it read-only, and that holds whoever runs, root too.
    FolderMarkedReadOnly,
    // The folder is not marked, but the system does not let this process make
    // files in it (its permissions or ACL leave this user out).
    FolderNotPermitted,
    // The file is another user's in a folder with the sticky bit: only its owner,
    // the folder's or root may replace it.
    OwnersOnlyFolder,
    // The way to the file's folder goes through a link the link rule does not
    // follow (link_rule.h): one another user made, or one in a folder others may
    // write, who could have laid it there to lead the save elsewhere.
    LinkOnTheWayRefused,
    // The new file has its name, but the folder could not be synced: should the
    // machine stop before the disk has the name, the earlier file may be back.
    NameNotConfirmed,
};
const std::error_category& wholeFileCategory();
std::error_code make_error_code(WholeFileError error);

}

template <>
struct std::is_error_code_enum<platform::WholeFileError> : std::true_type {};
