// The kinds of file system a save must keep whole on, each a real one made for
// the test: a tmpfs (it has files with no name to write into) and an NTFS image
// through ntfs-3g (it has none). Work runs in a child with the file system there;
// nothing of the test framework runs in it. A test runs on each kind as a case of
// its own (a value parameter), skipped with the reason where that kind cannot be
// made, or failed under the test script, which requires both.
#pragma once
#include "small_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

enum class FileSystem { Tmpfs, Ntfs };

struct FileSystemKind {
    const char* name;
    // Whether a file's mode holds there: ntfs-3g mounted plainly gives every file
    // one mode and takes no chmod, so nothing on it is read-only by its mode.
    bool keepsModes;
    // Whether it has files with no name (O_TMPFILE): a save there has no name
    // beside the final one at any of its steps.
    bool hasUnnamedFiles;
    // Runs the work in a child on an empty folder of this file system: what it
    // returns ("" for all well), or why it did not run (`ran` false).
    std::function<SmallDiskRun(const std::function<std::string(const std::filesystem::path& folder)>&)> run;
};

const FileSystemKind& fileSystemKind(FileSystem fileSystem);

// Why the kind cannot be made here, or "". Asked once a process.
const std::string& fileSystemRefusal(FileSystem fileSystem);
// The variable of the test script that requires the kind.
const char* fileSystemRequirement(FileSystem fileSystem);

// Every kind, for INSTANTIATE_TEST_SUITE_P, the cases named after the kinds.
inline auto allFileSystems() { return ::testing::Values(FileSystem::Tmpfs, FileSystem::Ntfs); }
std::string fileSystemCaseName(const ::testing::TestParamInfo<FileSystem>& info);
// The kind's name where a test names its parameter.
void PrintTo(FileSystem fileSystem, std::ostream* out);

// What lies in the folder, for an account: " <name> <name> ..." in name order.
std::string listed(const std::filesystem::path& folder);
// "" when the folder holds just what `listed` would give as `only`, else an
// account of what it holds: " the folder holds <name> ...;".
std::string holdsOtherThan(const std::filesystem::path& folder, const std::string& only);

// What is wrong under `path` after a write of `wanted` there was killed: only
// nothing, the earlier file's bytes (`earlier`, when there was one) or the whole
// new file may lie there. "" when so.
std::string notWholeUnder(const std::filesystem::path& path, const std::string& wanted, const std::string* earlier);

// The account of one kill: "" when nothing is wrong, else the step and what is.
std::string killedAt(int step, const std::string& wrong);

// What a sweep of kills checks after each kill (the shared tail of those sweeps),
// `wanted` and `earlier` as notWholeUnder's: the file under `path` is not torn;
// on a kind with files with no name, the folder holds nothing but it and
// `alsoThere` right after the kill, before anything else is written; then
// `nextWrite` writes `nextName` in the folder, as an organisation's (its names
// the program's), and after that nothing else may lie there.
struct KillCheck {
    std::filesystem::path folder, path;
    std::string wanted;
    const std::string* earlier;
    std::vector<std::string> alsoThere;
    std::string nextName;
    // "" when written, else what the next write was told.
    std::function<std::string()> nextWrite;
};
std::string afterKill(const FileSystemKind& kind, int step, const KillCheck& check);
// The whole sweep: before the work and after each kill the folder is laid afresh
// (the earlier file, when there is one, under `path`; nothing under `nextName`),
// the work killed at each of its steps and each kill checked by afterKill. The
// account as killedAtEachStep's.
std::string killedAtEachStepOf(const FileSystemKind& kind, const KillCheck& check, const std::function<void()>& work);

}

// Skips the test with the reason where the kind of file system cannot be made
// here, or fails it when the test script requires the kind.
#define SKIP_WITHOUT_FILE_SYSTEM(fileSystem)                                                        \
    do {                                                                                          \
        const std::string& refusal_ = ::testsupport::fileSystemRefusal(fileSystem);               \
        if (!refusal_.empty()) {                                                                  \
            const char* kind_ = ::testsupport::fileSystemKind(fileSystem).name;                   \
            const char* required_ = ::testsupport::fileSystemRequirement(fileSystem);             \
            if (std::getenv(required_))                                                           \
                FAIL() << kind_ << " is required here (" << required_                             \
                       << ") and cannot be made: " << refusal_;                                   \
            GTEST_SKIP() << "no " << kind_ << " file system can be made here: " << refusal_;      \
        }                                                                                         \
    } while (false)
