// Whole-file saves on real file systems: killed at each of their steps, written
// twice at once under one name, aimed at a file marked read-only, and on a
// system that lacks what the save would rather use (a lock, a link of a file
// with no name, files with no name at all).
#include "platform/replacing_write.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "no_override.h"
#include "platform/ended_writes.h"
#include "platform/folders.h"
#include "refused_calls.h"
#include "store/write_failures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

namespace fs = std::filesystem;
using testsupport::FileSystem;
using testsupport::listed;
using testsupport::readBytes;
using testsupport::writeBytes;

class WholeFileSave : public ::testing::TestWithParam<FileSystem> {
protected:
    void SetUp() override { SKIP_WITHOUT_FILE_SYSTEM(GetParam()); }
    const testsupport::FileSystemKind& kind() const { return testsupport::fileSystemKind(GetParam()); }
};

TEST_P(WholeFileSave, AKilledSaveLeavesNothingOnceTheFolderIsWrittenAgain)
{
    const std::string wanted(200000, 'n');
    struct Case {
        const char* what;
        const char* earlier;   // null: no file under the name before the save
    };
    const Case cases[] = {{"a new file", nullptr}, {"over an earlier file", "earlier"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = kind().run([&](const fs::path& folder) {
            const fs::path path = folder / "Results.txt", other = folder / "Other.txt";
            const std::string earlier = c.earlier ? c.earlier : "";
            const testsupport::KillCheck check{folder, path, wanted, c.earlier ? &earlier : nullptr, {}, "Other.txt", [&] {
                const std::error_code ec = platform::writeWholeFile(other.string(), "other");
                return ec ? ec.message() : std::string();
            }};
            return testsupport::killedAtEachStepOf(kind(), check, [&] {
                platform::writeWholeFile(path.string(), wanted, &testsupport::stepOrKill);
            });
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

TEST_P(WholeFileSave, TwoWritersOfOneNameEachPutTheirOwnFile)
{
    const auto run = kind().run([&](const fs::path& folder) {
        const std::string path = (folder / "Report.txt").string();
        std::string wrong;
        platform::ReplacingWrite first(path);
        platform::ReplacingWrite second(path);
        first.write("first", 5);
        second.write("second", 6);
        if (!first.finish() || !first.putInPlace())
            wrong += " the first failed: " + first.error().message() + ";";
        if (readBytes(path) != "first")
            wrong += " the first put \"" + readBytes(path) + "\" in place;";
        if (!second.finish() || !second.putInPlace())
            wrong += " the second failed: " + second.error().message() + ";";
        if (readBytes(path) != "second")
            wrong += " the second put \"" + readBytes(path) + "\" in place;";
        if (listed(folder) != " Report.txt")
            wrong += " the folder holds" + listed(folder) + ";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// Windows' attributes as ntfs-3g shows them, big-endian: 0x20 archive, 0x01 read-only.
constexpr unsigned char kWindowsReadOnly[4] = {0, 0, 0, 0x21};

bool markedByWindows(const std::string& path)
{
    unsigned char attributes[4]{};
    return ::getxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes) == 4
        && (attributes[3] & 0x01) != 0;
}

// The owner's mark holds whoever saves: root (the suite on CI runs as root, and a
// small disk's child is root in its namespace) as well as a plain user, here a
// child that has given up the power to write any file. The mark is the mode's
// where the file system keeps modes, else Windows' read-only attribute.
TEST_P(WholeFileSave, AFileMarkedReadOnlyIsRefusedWhoeverSaves)
{
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = kind().run([&](const fs::path& folder) {
            const std::string path = (folder / "Results.txt").string();
            writeBytes(path, "earlier");
            if (kind().keepsModes)
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            else if (::setxattr(path.c_str(), "system.ntfs_attrib_be", kWindowsReadOnly, 4, 0) != 0)
                return std::string("cannot mark the file read-only as Windows does");
            if (!asRoot)
                if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                    return "cannot give up the override: " + refused;
            const std::error_code ec = platform::writeWholeFile(path, "new");
            std::string wrong;
            if (ec != platform::WholeFileError::ReadOnly)
                wrong += " the save was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find(path + " is read-only") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(path) != "earlier")
                wrong += " the file now holds \"" + readBytes(path) + "\";";
            if (!kind().keepsModes && !markedByWindows(path))
                wrong += " the file is no longer marked read-only;";
            if (listed(folder) != " Results.txt")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// The modes of what lies in the folder under a writing name, seen at each step
// of a save: a side file must never let more in than the earlier file did.
std::string g_watched;
mode_t g_earlierMode = 0;
std::string g_sideModes;

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03o", unsigned(mode & 0777));
    return text;
}

bool sideModeAtStep()
{
    for (const std::string& name : platform::folderEntries(g_watched)) {
        struct stat st {};
        if (name.find(".writing-") != std::string::npos && ::stat((g_watched + "/" + name).c_str(), &st) == 0
            && (st.st_mode & 0777 & ~g_earlierMode) != 0)
            g_sideModes += " " + name + " is " + octal(st.st_mode) + ";";
    }
    return false;
}

// A system that lacks what the save would rather use still gets the file whole
// under its name, the earlier file's mode on it from the start, and nothing beside.
TEST_P(WholeFileSave, ASaveWithoutALockALinkOrFilesWithNoNameStillReplacesTheFile)
{
    struct Case {
        const char* what;
        testsupport::RefusedCall refused;
    };
    const Case cases[] = {
        {"no lock (flock)", testsupport::RefusedCall::Flock},
        {"no link of a file with no name", testsupport::RefusedCall::Linkat},
        {"no files with no name", testsupport::RefusedCall::UnnamedFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = kind().run([&](const fs::path& folder) {
            const std::string path = (folder / "Results.txt").string();
            writeBytes(path, "earlier");
            ::chmod(path.c_str(), 0600);
            ::umask(022);
            g_watched = folder.string();
            struct stat earlier {};
            ::stat(path.c_str(), &earlier);
            g_earlierMode = earlier.st_mode & 0777;
            if (const std::string refused = testsupport::refuseCall(c.refused); !refused.empty())
                return "cannot refuse the call: " + refused;
            std::string wrong;
            if (const std::error_code ec = platform::writeWholeFile(path, "new", &sideModeAtStep))
                wrong += " the save failed: " + ec.message() + ";";
            if (readBytes(path) != "new")
                wrong += " the file holds \"" + readBytes(path) + "\";";
            struct stat now {};
            if (::stat(path.c_str(), &now) != 0 || (now.st_mode & 0777) != g_earlierMode)
                wrong += " the new file's mode is " + octal(now.st_mode) + ";";
            wrong += g_sideModes;
            if (listed(folder) != " Results.txt")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(On, WholeFileSave, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

// Outside the organisation's folders a save is not alone with its names: a file
// of the user's that only looks like one left by a killed save stays, and only
// what killed saves of the same name left goes. In an organisation's folder,
// every name is the program's, and every leftover goes with any save.
TEST(WholeFileSaveSweep, OutsideTheOrganisationsFoldersOnlyLeftoversOfTheSavedNameGo)
{
    testsupport::TempFolder folder;
    const std::string path = (folder / "Results.txt").string();
    const std::string ownLeftover = platform::writingName(path);
    const std::vector<std::string> othersNames = {".notes.writing-1-2", ".Other.txt.writing-1-3"};
    for (const std::string& name : othersNames)
        writeBytes(folder / name, "kept");
    writeBytes(ownLeftover, "left by a killed run");

    ASSERT_FALSE(platform::writeWholeFile(path, "new"));
    std::vector<std::string> want = othersNames;
    want.push_back("Results.txt");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(folder.fileNames(), want);

    // In an organisation's folder, and in a folder of its own inside it, every leftover goes.
    const fs::path repairs = folder / "Repairs";
    fs::create_directory(repairs);
    writeBytes(repairs / ".notes.writing-1-2", "left by a killed run");
    platform::ownFolderNames(folder.str());
    ASSERT_FALSE(platform::writeWholeFile(path, "newer"));
    ASSERT_FALSE(platform::writeWholeFile((repairs / "Results.txt").string(), "newer"));
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"Repairs", "Results.txt"}));
    EXPECT_EQ(listed(repairs), " Results.txt");
}

}
