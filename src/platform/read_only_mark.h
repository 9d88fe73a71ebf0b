// The owner's read-only mark on a file or folder: no write permission in its mode
// for anyone, or Windows' read-only attribute where the file system shows it (as
// ntfs-3g does, leaving the mode writable). The mark holds for whoever runs the
// program, root too, whose override would write the file otherwise.
#pragma once
#include <string>
#include <sys/stat.h>

namespace platform {

// Where ntfs-3g shows Windows' attributes of a file, big-endian.
inline constexpr const char* windowsAttributesName = "system.ntfs_attrib_be";

// Whether the mode `st` has lets nobody write: the mark a folder can carry.
bool hasReadOnlyMode(const struct stat& st);

// Whether the file or folder at `path`, whose status is `st`, carries the mark.
bool hasReadOnlyMark(const std::string& path, const struct stat& st);

}
