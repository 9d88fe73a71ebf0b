// Whether this process may change a file where it lies, or make one in a folder,
// and if not why: the one answer every writer asks before its first write, so
// that a table written in place, a table file put in place or taken away and a
// file saved whole are refused alike. The owner's marks hold for whoever runs,
// root too, whose override would write otherwise. A save's refusal travels as
// an error code of this enum (worded in change_refusal_words.cpp).
#pragma once
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <type_traits>

namespace platform {

enum class ChangeRefusal {
    None,
    // The disk is mounted read-only (a write-protected stick, a read-only mount).
    DiskReadOnly,
    // The folder's mode has no write bit for anyone: its owner marked it read-only.
    FolderMarked,
    // The folder is not marked, but the system does not let this process make or
    // name files in it (its permissions or ACL leave this user out).
    FolderNotPermitted,
    // The file's mode has no write bit for anyone: chmod gives one back.
    FileMarkedByMode,
    // Windows' read-only attribute, as ntfs-3g shows it; chmod changes nothing there.
    FileMarkedByAttribute,
    // The file is not marked, but the system does not let this process write it
    // (its permissions or ACL leave this user out).
    FileNotPermitted,

    // A file saved whole (whole_file_write.h) is refused for these too, before
    // anything is written.
    // The file is another user's, and this user may not give a new file that
    // owner; where the file system takes no ACL, the earlier owner could not be
    // given their access to it another way.
    OwnerNotKept,
    // The same for the file's group, one this user is not in.
    GroupNotKept,
    // The file is another user's in a folder with the sticky bit: only its owner,
    // the folder's or root may replace it.
    OwnersOnlyFolder,
    // The way to the file's folder goes through a link the link rule does not
    // follow (link_rule.h): one another user made, or one in a folder others may
    // write, who could have laid it there to lead the save elsewhere.
    LinkOnTheWay,
    // Told after the save, not before: the new file has its name, but the folder
    // could not be synced, so should the machine stop before the disk has the
    // name, the earlier file may be back.
    NameNotConfirmed,
};

// The error category of the reasons: None is no error, and DiskReadOnly
// compares equal to std::errc::read_only_file_system.
const std::error_category& changeRefusalCategory();
std::error_code make_error_code(ChangeRefusal refusal);

// Why nothing may be made or named in `folder`; None when it may, or when the
// folder is not there (whatever goes on to write in it tells of that). Asked with
// the effective ids, groups and ACL, as the system grants it.
ChangeRefusal folderChangeRefusal(const std::string& folder);

// Why the file at `path` may not be changed where it lies or replaced: its
// folder's and disk's reason first, where nothing can be made beside it whether
// it is marked or not, then its own. `st` is the file's status, null when nothing
// is there (the folder's reason alone). It costs an access check and a stat of
// the folder, and for a file one look at its attributes and an access check.
ChangeRefusal fileChangeRefusal(const std::string& path, const struct stat* st);
// The same, the file's status read here (a link followed).
ChangeRefusal fileChangeRefusal(const std::string& path);

// Whether the reason is an owner's mark on the file or its folder.
inline bool isOwnersMark(ChangeRefusal refusal)
{
    return refusal == ChangeRefusal::FolderMarked || refusal == ChangeRefusal::FileMarkedByMode
        || refusal == ChangeRefusal::FileMarkedByAttribute;
}

// Whether the reason is the place rather than the file: nothing may be made in
// its folder or on its disk, not even a log beside the file.
inline bool isPlaceRefusal(ChangeRefusal refusal)
{
    return refusal == ChangeRefusal::DiskReadOnly || refusal == ChangeRefusal::FolderMarked
        || refusal == ChangeRefusal::FolderNotPermitted;
}

}

template <>
struct std::is_error_code_enum<platform::ChangeRefusal> : std::true_type {};
