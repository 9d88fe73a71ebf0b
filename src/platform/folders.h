// Folder work on the file system itself: making folders, listing every entry and
// moving an entry the way the older layout's conversion needs (rename first, copy
// when a rename is refused). Failures come back as results, never as exceptions.
#pragma once
#include <string>
#include <vector>

namespace platform {

bool folderExists(const std::string& path);
bool fileExists(const std::string& path);
// Anything at the path, a dangling link included.
bool entryExists(const std::string& path);
// Whether two paths name one file or folder on disk, through links, ".." or a
// second name; false when either is missing.
bool sameEntry(const std::string& a, const std::string& b);

// The folder `path` lies in, made absolute against the working folder.
std::string folderOf(const std::string& path);

// Every entry of the folder, hidden ones included, without "." and "..", sorted by
// name. Empty when the folder cannot be read.
std::vector<std::string> folderEntries(const std::string& folder);

enum class MoveOutcome {
    Moved,      // renamed into place
    Copied,     // the rename was refused; a copy is in place and the original stays
    ReadOnly,   // the rename was refused and the entry is read-only: nothing done
    Failed,     // neither rename nor copy worked
};

// Moves a file or folder (with everything in it) to `to`. A copy made after a
// refused rename replaces what `to` already holds (an earlier, broken-off move).
MoveOutcome moveEntry(const std::string& from, const std::string& to);

}
