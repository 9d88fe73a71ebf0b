// Why a table file may only be read where it lies: its owner marked it read-only,
// this user may not write it, its folder takes no new file from this process, or
// its disk is mounted read-only (platform/change_refusal.h, the answer every
// writer asks). Such a table is opened so that nothing is written or made beside
// it, and every write to it is refused by a message that names the table, the
// reason and the way to make it writable. Internal to the store.
#pragma once
#include <string>
#include <sys/stat.h>

namespace store {

enum class ReadOnlyPlace {
    Writable,
    // No write bit in the file's mode: chmod gives one back.
    MarkedByMode,
    // Windows' read-only attribute, as ntfs-3g shows it; chmod changes nothing there.
    MarkedByAttribute,
    // Not marked, but the system does not let this user write the file (its
    // permissions or ACL leave them out).
    NotPermitted,
    // The folder's mode has no write bit for anyone (root too): SQLite's log could
    // not be made.
    Folder,
    // The folder is not marked, but the system does not let this process make
    // files in it.
    FolderNotPermitted,
    // The file system is mounted read-only (a write-protected stick, a read-only mount).
    Disk,
};

// The reason for the file at `path`, whose status is `st`: its folder's or disk's
// first, where nothing can be made beside it whether it is marked or not, then
// its own (platform::fileChangeRefusal, whose cost a table's opening pays).
ReadOnlyPlace readOnlyPlace(const std::string& path, const struct stat& st);
// The same where nothing may be there yet: a missing file is judged by its folder
// and disk alone.
ReadOnlyPlace readOnlyPlace(const std::string& path);

// Whether the reason is the place rather than the file: nothing may be made
// beside the file there, not even SQLite's log.
inline bool isReadOnlyPlace(ReadOnlyPlace place)
{
    return place == ReadOnlyPlace::Folder || place == ReadOnlyPlace::FolderNotPermitted
        || place == ReadOnlyPlace::Disk;
}

// What a write to the table at `path` refused for `place` is told, in whole
// sentences: which file, that nothing was written, why, and how this user makes
// it writable where there is a way this desktop takes (who else can, where this
// user cannot). A table open at the time takes writes once it is opened again,
// the reason being read as it opens. "" for Writable.
std::string readOnlyTableText(const std::string& path, ReadOnlyPlace place);

// EngineError (readOnlyTableText) when the table file at `path` may only be read
// where it lies: for a change to a file nobody has open, or the making, placing
// or removal of one.
void refuseTableOnlyRead(const std::string& path);

// What opening the table at `path` is told when no file is there and its place
// (Folder or Disk) takes none: that it is missing and cannot be made there, so
// what needs it cannot be shown. Empty for any other place.
std::string missingTableText(const std::string& path, ReadOnlyPlace place);

}
