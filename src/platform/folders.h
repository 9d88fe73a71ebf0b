// Folder work on the file system itself: whether an entry is there and listing
// every entry. Failures come back as results, never as exceptions.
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
// name. Empty when the folder cannot be read or the walk refuses its way; then
// `refusal`, when given, holds the walk's refusal (empty for a folder that is
// simply not there or not readable).
std::vector<std::string> folderEntries(const std::string& folder, std::string* refusal = nullptr);

}
