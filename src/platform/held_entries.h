// Entries of a folder held open, made, looked at, renamed and removed by their
// names in that folder alone: nothing is resolved anew from a path, so a folder
// swapped for a link after it was opened leads none of these anywhere else, and
// a link at an entry's name is the entry itself, never what it leads to.
#pragma once
#include "path_walk.h"

#include <string>
#include <sys/types.h>
#include <system_error>

namespace platform {

// Makes the folder `name` in the held `folder` (whose walked path is
// `folderPath`), shared as that folder asks (new_file_mode.h). True when this
// call made it; false with `error` clear when something is there already (a
// link too: the caller's open judges it), set when it could not be made or
// given its folder's sharing.
bool makeFolderIn(int folder, const std::string& folderPath, const std::string& name, std::error_code& error);

// Makes the file `name` new in the held folder and opens it with `flags`
// (open(2)'s, O_CREAT | O_EXCL added): whatever lies at the name already, a
// link too, is left alone and the make fails with EEXIST. `mode` as open(2)'s.
// Not valid, with `error` set, when not made.
HeldFd makeFileIn(int folder, const std::string& name, int flags, mode_t mode, std::error_code& error);

// Whether an entry of that name is in the held folder; `error` set (and false)
// when that cannot be told.
bool entryIn(int folder, const std::string& name, std::error_code& error);

// Removes the file or link `name` from the held folder. True when removed;
// false with `error` clear when nothing was there, set when it stays.
bool removeFrom(int folder, const std::string& name, std::error_code& error);

// Removes `name` from the held folder when it is a regular file; a link, a
// folder or anything else there stays (false, `error` clear). True when removed;
// `error` set when a file there stays.
bool removeFileFrom(int folder, const std::string& name, std::error_code& error);

// Renames `from` of the held `fromFolder` to `to` of the held `toFolder`,
// replacing what is there as rename(2); `error` set when it stays.
void renameIn(int fromFolder, const std::string& from, int toFolder, const std::string& to, std::error_code& error);

}
