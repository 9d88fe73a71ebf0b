// Leftovers of saves told apart from files being written: a writing file goes only
// once its writer has let go of it, and nothing else in the folder is touched.
#include "platform/ended_writes.h"

#include "file_bytes.h"
#include "temp_folder.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped.
pid_t endedProcess()
{
    const pid_t child = testsupport::tiedFork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(EndedWrites, OnlyFilesWhoseWriterEndedGo)
{
    testsupport::TempFolder folder;
    const std::string path = (folder / "Results.txt").string();
    // Names that only look like writing files, and the finished file itself.
    for (const char* name : {"Results.txt", "Results.txt.writing-1-2", ".x.writing-1-a"})
        testsupport::writeBytes(folder / name, "kept");
    // An earlier version's leftovers, named after their process alone: kept while
    // that process runs, gone once it has ended.
    const pid_t gone = endedProcess();
    const std::string running = ".Results.txt.writing-" + std::to_string(::getpid());
    testsupport::writeBytes(folder / running, "still being written");
    testsupport::writeBytes(folder / (".Results.txt.writing-" + std::to_string(gone)), "left by a killed run");
    const std::string live = platform::writingName(path), ended = platform::writingName(path);
    ASSERT_NE(live, ended);
    const int writer = ::open(live.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(platform::holdAsWriting(writer, live), platform::WritingHold::Held);
    testsupport::writeBytes(ended, "left by a killed run");

    platform::clearEndedWrites(folder.str());
    EXPECT_TRUE(fs::exists(live)) << "a live writer's file was removed";
    EXPECT_FALSE(fs::exists(ended));
    ::close(writer);
    platform::clearEndedWrites(folder.str());
    EXPECT_FALSE(fs::exists(live));
    EXPECT_EQ(folder.fileNames(),
              (std::vector<std::string>{running, ".x.writing-1-a", "Results.txt", "Results.txt.writing-1-2"}));
}

// What only looks like a writing file and is no plain file (a pipe, a device) is
// never opened: opening a pipe would let a writer waiting at its other end go on,
// and opening a device can set it going.
struct NodeKind {
    const char* what;
    const char* name;
    mode_t kind;
    dev_t device;
};

// Named in the test's name and its messages by what it is.
void PrintTo(const NodeKind& node, std::ostream* out) { *out << node.what; }

class NoPlainFile : public ::testing::TestWithParam<NodeKind> {};

TEST_P(NoPlainFile, IsNeverOpened)
{
    const NodeKind& c = GetParam();
    testsupport::TempFolder folder;
    const std::string path = (folder / c.name).string();
    if (::mknod(path.c_str(), c.kind | 0600, c.device) != 0) {
        // Only root may make a device: a plain user's run has the pipe alone.
        if (errno == EPERM && c.kind == S_IFCHR)
            GTEST_SKIP() << "making " << c.what << " needs root: " << std::strerror(errno);
        FAIL() << c.what << ": " << std::strerror(errno);
    }
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(::inotify_add_watch(watcher, path.c_str(), IN_OPEN), 0);
    platform::clearEndedWrites(folder.str());
    char events[4096];
    EXPECT_LT(::read(watcher, events, sizeof events), 0) << c.what << " was opened";
    ::close(watcher);
    EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
}

INSTANTIATE_TEST_SUITE_P(EndedWrites, NoPlainFile,
                         ::testing::Values(NodeKind{"a pipe", ".Results.txt.writing-1-2", S_IFIFO, 0},
                                           // /dev/null's numbers
                                           NodeKind{"a device", ".Results.txt.writing-1-3", S_IFCHR, makedev(1, 3)}),
                         [](const ::testing::TestParamInfo<NodeKind>& info) {
                             return std::string(info.param.kind == S_IFIFO ? "Pipe" : "Device");
                         });

}
