// A file marked read-only by its owner, as a test lays it: by its mode where the
// file system keeps modes, else by Windows' read-only attribute as ntfs-3g shows
// it (which leaves the mode writable).
#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Marks the file: its mode r--r--r-- when `byMode`, else Windows' read-only
// attribute (with archive). "" when done, else why not.
std::string markReadOnly(const std::filesystem::path& file, bool byMode);

}
