// Leftovers of saves told apart from files being written: a writing file goes only
// once its writer has let go of it, and nothing else in the folder is touched.
#include "platform/ended_writes.h"

#include "file_bytes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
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
    ASSERT_TRUE(platform::holdAsWriting(writer, live));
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

}
