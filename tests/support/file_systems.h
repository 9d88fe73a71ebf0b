// The kinds of file system a save must keep whole on, each a real one made for
// the test: a tmpfs (it has files with no name to write into) and an NTFS image
// through ntfs-3g (it has none). Work runs in a child with the file system there;
// nothing of the test framework runs in it.
#pragma once
#include "small_disk.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct FileSystemKind {
    const char* name;
    // Whether a file's mode holds there: ntfs-3g mounted plainly gives every file
    // one mode and takes no chmod, so nothing on it is read-only to a save.
    bool keepsModes;
    // Runs the work in a child on an empty folder of this file system: what it
    // returns ("" for all well), or why it did not run (`ran` false).
    std::function<SmallDiskRun(const std::function<std::string(const std::filesystem::path& folder)>&)> run;
};

// The tmpfs (required by SKIP_WITHOUT_SMALL_DISKS) and, where an image can be
// mounted or PAVORIN_REQUIRE_NTFS is set, NTFS; when NTFS is left out a notice
// says why.
std::vector<FileSystemKind> fileSystemKinds();

// What lies in the folder, for an account: " <name> <name> ..." in name order.
std::string listed(const std::filesystem::path& folder);

// What is wrong under `path` after a write of `wanted` there was killed: only
// nothing, the earlier file's bytes (`earlier`, when there was one) or the whole
// new file may lie there. "" when so.
std::string notWholeUnder(const std::filesystem::path& path, const std::string& wanted, const std::string* earlier);

// The account of one kill: "" when nothing is wrong, else the step and what is.
std::string killedAt(int step, const std::string& wrong);

}
