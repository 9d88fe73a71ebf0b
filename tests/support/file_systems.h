// The kinds of file system a save must keep whole on, each a real one made for
// the test: a tmpfs (files with no name to write into) and, where one can be
// made, others that have none. Work runs in a child with the file system mounted;
// nothing of the test framework runs there.
#pragma once
#include "small_disk.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct FileSystemKind {
    const char* name;
    // Runs the work on an empty folder of this file system: what it returns ("" for
    // all well), or why it did not run (`ran` false).
    std::function<SmallDiskRun(const std::function<std::string(const std::filesystem::path& folder)>&)> run;
};

// Every kind this machine can make. The test script requires the tmpfs
// (SKIP_WITHOUT_SMALL_DISKS).
std::vector<FileSystemKind> fileSystemKinds();

}
