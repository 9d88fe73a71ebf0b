// The one way to the files the program reads and writes: a path is walked a
// folder at a time from a held folder descriptor (the base folder's, held from
// the start, for a path under it; a folder held while the program works in it,
// held_folders.h, for a name in it), each folder opened with O_NOFOLLOW, and every
// link on the way, at every link of a chain, judged by the link rule
// (link_rule.h) before it is followed. Nothing is resolved anew by a path string,
// so a folder swapped for a link after the look is not followed. Files are then
// opened from the held folder without following a link and without blocking,
// and only regular files (and folders, where a folder is asked for) are taken.
#pragma once
#include "held_fd.h"

#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace platform {

// Holds the base folder open for the rest of the run: paths under it are walked
// from this descriptor. False (errno kept) when it cannot be opened.
bool holdBaseFolder(const std::string& path);

// Where a walk ended. `folder` holds the folder the last name lies in (an
// O_PATH descriptor) and `name` is that last name, with no link left in it: the
// entry may be missing, or be anything but a link. `realPath` is the folder's
// path as walked, links replaced by where they lead, joined with `name`.
// When the walk stops, `folder` is not valid, `error` is the system's errno
// (ENOENT for a folder on the way that is missing, ENOTDIR, EACCES, ELOOP) and,
// for a link the rule refuses, `refusal` says which link and why, as a whole
// sentence with the way out.
struct Walked {
    HeldFd folder;
    std::string name;
    std::string realPath;
    int error = 0;
    std::string refusal;
    bool ok() const { return folder.valid(); }
    // The reason the walk stopped, as words: the refusal, or the system's.
    std::string why() const;
};

// Walks `path` to its last name. A path with a final separator ends at the
// folder itself (`name` "."). A relative path starts at the working folder.
Walked walkTo(const std::string& path);

// The outcome of opening an entry through a walk: a descriptor, or why not.
struct Opened {
    HeldFd fd;
    std::string realPath;
    int error = 0;           // errno; EFTYPE-like kinds are told in `refusal`
    std::string refusal;     // a whole sentence naming the path, the kind and the way out
    bool ok() const { return fd.valid(); }
    std::string why() const;
};

// What is at a name when it is not a file, as words: "a pipe", "a folder"...
std::string kindWords(mode_t mode);
// The refusal of an entry that is not a file, naming it, what it is and the way out.
std::string notAFileText(const std::string& path, mode_t mode);

// What an open takes besides a regular file.
enum class AlsoTaken { Nothing, Folders };

// The one open of a name where only a file belongs: `name` of the folder
// `folder` (a descriptor, O_PATH will do; or AT_FDCWD with `name` a whole path),
// told as `realPath`. No link is followed at the name and nothing waits on a
// pipe (O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC are added to `flags`, O_NONBLOCK
// taken off again once it is known to be a file); a pipe, socket, device (or a
// folder, unless taken) there is refused by name, judged before the open and of
// the descriptor after it. With O_CREAT, `mode` is the new file's mode.
Opened openRegularAt(int folder, const std::string& realPath, const std::string& name, int flags, mode_t mode,
                     AlsoTaken also = AlsoTaken::Nothing);

// Opens a regular file: `flags` are open(2)'s (O_NOFOLLOW, O_NONBLOCK and
// O_CLOEXEC are added; O_NONBLOCK is taken off again once it is known to be a
// regular file). A pipe, socket, device or folder at the name is refused by name
// without blocking. With O_CREAT, `mode` is the new file's mode.
Opened openFile(const std::string& path, int flags, mode_t mode = 0);

// Opens a folder for listing and for the *at calls (O_RDONLY|O_DIRECTORY); a
// link at the folder's own name is judged by the rule like any other.
Opened openFolder(const std::string& path);

// The folder `name` of the open folder `folder` (whose walked path is
// `folderPath`), opened as openFolder opens one.
Opened openFolderEntry(int folder, const std::string& folderPath, const std::string& name);

// The entry `name` of the open folder `folder` (whose walked path is
// `folderPath`), opened as openFile opens a file: a link there is judged by the
// rule like any other on the way, and only a regular file is taken.
Opened openEntry(int folder, const std::string& folderPath, const std::string& name, int flags, mode_t mode = 0);

// Removes the entry at `path` by its name in the folder the walk reaches, as
// std::filesystem::remove does: a link there is removed, never what it leads to,
// and no folder link the rule refuses is followed on the way. True when removed;
// false with `error` clear when nothing is there, set when it stays.
bool removeEntry(const std::string& path, std::error_code& error);

// Renames the entry at `from` to `to` (replacing what is there, as rename(2)),
// each name taken in the folder the walk reaches; `error` set when it stays.
void renameEntry(const std::string& from, const std::string& to, std::error_code& error);

// Makes the folder `path` with any missing folder above it, each made in the
// folder held above it, so nothing is made through a link the rule refuses;
// each new folder is shared as the folder it lies in asks (new_file_mode.h).
// True when the folder is there afterwards; else false with `why` set (the
// refusal of a link on the way or of what lies at a folder's name, as whole
// sentences, or the system's words), to go after "Cannot create folder <path>: ".
bool makeFoldersWalked(const std::string& path, std::string* why = nullptr);

// What the user is told of a folder left as it was because the walk to it
// stopped: "Nothing was removed from <folder>. " and `why` (Opened::why()).
std::string nothingRemovedText(const std::string& folder, const std::string& why);

// Every entry of the open folder `folder` (a descriptor from openFolder), hidden
// ones included, without "." and "..", sorted by name; empty when it cannot be
// read. The listing is of the folder held, whatever its path leads to by now.
std::vector<std::string> heldFolderEntries(int folder);

// The real path of `path` as the walk finds it (links followed by the rule);
// "" with `why` set when the walk stops.
std::string walkedPath(const std::string& path, std::string* why = nullptr);

}
