// Table files as bytes, for tests that damage them the way disks and people do:
// read and write whole files, and overwrite pages of a closed table file by kind.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

std::string readBytes(const std::filesystem::path& path);
// Creates or replaces the file with exactly these bytes.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// Every file of the folder itself by name, with its bytes: two equal ones tell
// that nothing in the folder was added, removed or changed.
std::map<std::string, std::string> folderBytes(const std::filesystem::path& folder);
// The same for the whole tree under the folder, by path: a private place must
// come out of a test with not a byte changed and nothing added.
std::map<std::string, std::string> treeBytes(const std::filesystem::path& folder);

// The names of the folder's entries, sorted.
std::vector<std::string> entryNames(const std::filesystem::path& folder);

// The page size the file's header gives.
std::size_t pageSize(const std::string& fileBytes);

// Overwrites every page of a closed table file whose b-tree page type is one of
// `types` (2 and 10: index pages; 5: inner pages of the rows; 13: pages of rows)
// with rubbish, and returns how many it overwrote.
int breakPages(const std::filesystem::path& path, std::initializer_list<unsigned char> types);

}
