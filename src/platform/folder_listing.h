// A folder's entries as a picker lists them: the folder reached by the walk (a
// link on the way followed only where the rule lets it) and listed from the
// folder held, each entry told a folder or a file by what it is or leads to, so
// a link to a folder is listed with the folders. Nothing is opened.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct ListedEntries {
    std::vector<std::string> folders;   // hidden ones included, without "." and ".."
    std::vector<std::string> files;     // regular files only
};

// Both sorted by name, bytewise; empty when the folder cannot be reached or read.
ListedEntries listedEntries(const std::string& folder);

}
