// Whole-file saves on real file systems: killed at each of their steps, written
// twice at once under one name, aimed at a file marked read-only, keeping the
// user's extended attributes, with nothing of it left open to programs started
// meanwhile, and on a system that lacks what the save would rather use (a lock,
// a link of a file with no name, files with no name at all).
#include "platform/whole_file_write.h"
#include "platform/change_refusal.h"

#include "club_users.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "ntfs_image.h"
#include "read_only_marks.h"
#include "platform/ended_writes.h"
#include "platform/folders.h"
#include "platform/repair_files.h"
#include "refused_calls.h"
#include "root_only.h"
#include "store/write_failures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
        platform::WholeFileWrite first(path);
        platform::WholeFileWrite second(path);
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
            if (const std::string refused = testsupport::markReadOnly(kind(), path, asRoot); !refused.empty())
                return refused;
            const std::error_code ec = platform::writeWholeFile(path, "new");
            std::string wrong;
            if (ec != platform::ChangeRefusal::FileMarkedByMode && ec != platform::ChangeRefusal::FileMarkedByAttribute)
                wrong += " the save was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find(path + " is marked read-only: it was not replaced. To save it, ") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(path) != "earlier")
                wrong += " the file now holds \"" + readBytes(path) + "\";";
            if (!kind().keepsModes && !(testsupport::windowsAttributes(path).value_or(0) & testsupport::kWindowsReadOnly))
                wrong += " the file is no longer marked read-only;";
            if (listed(folder) != " Results.txt")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A program started while a save is under way (a report opened in the desktop's
// viewer, say) inherits none of the save's descriptors: one would hold the
// writer's lock, and the file with no name, for as long as that program runs.
TEST_P(WholeFileSave, NoDescriptorOfAnOpenSaveIsInheritedByAProgramStartedMeanwhile)
{
    const auto run = kind().run([&](const fs::path& folder) {
        const std::string path = (folder / "Results.txt").string();
        writeBytes(path, "earlier");
        platform::WholeFileWrite file(path);
        if (!file.write("new", 3))
            return "the save was told \"" + file.error().message() + "\"";
        std::string wrong;
        int seen = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const std::string target = fs::read_symlink(entry.path(), ec).string();
            if (ec || !target.starts_with(folder.string()))
                continue;
            ++seen;
            const int flags = ::fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
            if (flags < 0 || !(flags & FD_CLOEXEC))
                wrong += " " + target + " stays open in a program started now;";
        }
        if (seen < 2)
            wrong += " the save holds " + std::to_string(seen) + " descriptors of the folder, not its two;";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// A desktop's tags and comments on the file (user.* extended attributes, named
// streams on NTFS) are the new file's too, each with its bytes.
TEST_P(WholeFileSave, KeepsTheUsersExtendedAttributes)
{
    const auto run = kind().run([&](const fs::path& folder) {
        const std::string path = (folder / "Results.txt").string();
        writeBytes(path, "earlier");
        const std::pair<const char*, std::string> attributes[] = {
            {"user.xdg.tags", "club,season"}, {"user.xdg.comment", std::string("long\0race", 9)}};
        for (const auto& [name, value] : attributes)
            if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
                return std::string("cannot set ") + name + ": " + std::strerror(errno);
        if (const std::error_code ec = platform::writeWholeFile(path, "new"))
            return "the save was told \"" + ec.message() + "\"";
        std::string wrong;
        if (readBytes(path) != "new")
            wrong += " the file holds \"" + readBytes(path) + "\";";
        for (const auto& [name, value] : attributes) {
            char kept[64]{};
            const ssize_t got = ::getxattr(path.c_str(), name, kept, sizeof kept);
            if (std::string(kept, got > 0 ? static_cast<std::size_t>(got) : 0) != value)
                wrong += std::string(" ") + name + " is not kept;";
        }
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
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

// The save's folder is reached once and held: a folder on the way swapped for
// a link after the save began, even a link this user may follow, does not lead
// the file elsewhere; it goes to the folder the save began in, by whichever way
// the file system gives it its name.
TEST_P(WholeFileSave, AFolderSwappedForALinkAfterTheSaveBeganLeadsItNowhereElse)
{
    const auto run = kind().run([&](const fs::path& folder) {
        const fs::path club = folder / "club", mine = folder / "mine";
        fs::create_directories(club / "out");
        fs::create_directory(mine);
        writeBytes(mine / "result.pdf", "earlier");
        const auto before = testsupport::folderBytes(mine);
        platform::WholeFileWrite file((club / "out" / "result.pdf").string());
        if (!file.write("result", 6))
            return "the save was told \"" + file.error().message() + "\"";
        std::error_code ec;
        fs::rename(club / "out", club / "moved", ec);
        if (!ec)
            fs::create_directory_symlink(mine, club / "out", ec);
        if (ec)
            return "cannot swap the folder: " + ec.message();
        std::string wrong;
        if (!file.finish() || !file.putInPlace())
            wrong += " the save failed: " + file.error().message() + ";";
        if (readBytes(club / "moved" / "result.pdf") != "result")
            wrong += " the folder the save began in holds" + listed(club / "moved") + ";";
        if (testsupport::folderBytes(mine) != before)
            wrong += " the folder the link leads to now holds" + listed(mine) + ";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(On, WholeFileSave, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

// Appends to the file until the volume refuses one more byte: it is then full to
// its last block. False when the file cannot be written at all.
bool fillVolumeWith(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    for (const std::size_t block : {std::size_t{1} << 16, std::size_t{4096}, std::size_t{1}}) {
        const std::string bytes(block, 'f');
        while (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(block)) {
        }
    }
    ::fsync(fd);
    ::close(fd);
    return true;
}

// A stick filled to its last block: by what a killed save of the name left (the
// next save of the name clears it first and succeeds), or by a file of the user's
// (the save fails and removes what it wrote, though ntfs-3g may refuse to unlink
// a full volume's file until it is emptied).
TEST(WholeFileSaveOnAFullStick, ASaveClearsAKilledSavesLeftoverFirstAndAFailedOneLeavesNothing)
{
    struct Case {
        const char* what;
        const char* filler;
        bool saved;
    };
    const Case cases[] = {
        {"filled by a killed save's leftover", ".Results.txt.writing-4242-1", true},
        {"filled by a file of the user's", "Filler.bin", false},
    };
    const std::string earlier(2 << 20, 'e'), wanted(2 << 20, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::NtfsImage image(8 << 20);
        SKIP_WITHOUT_NTFS(image);
        const fs::path path = image.folder() / "Results.txt";
        writeBytes(path, earlier);
        ASSERT_TRUE(fillVolumeWith(image.folder() / c.filler));
        const std::error_code ec = platform::writeWholeFile(path.string(), wanted);
        if (c.saved) {
            EXPECT_FALSE(ec) << ec.message();
            EXPECT_TRUE(readBytes(path) == wanted) << "the new file is not in place";
            EXPECT_EQ(listed(image.folder()), " Results.txt");
        } else {
            EXPECT_EQ(ec, std::errc::no_space_on_device) << ec.message();
            EXPECT_TRUE(readBytes(path) == earlier) << "the earlier file is not as it was";
            EXPECT_EQ(listed(image.folder()), " Filler.bin Results.txt");
        }
    }
}


// Outside the program's own folders a save is not alone with its names: a file
// of the user's that only looks like one left by a killed save stays, and only
// what killed saves of the same name left goes. In an organisation's folder (and
// a folder inside it), and in the table repair's "Repairs" (in the shared folder,
// in no organisation's), every name is the program's, and every leftover goes
// with any save.
TEST(WholeFileSaveSweep, OutsideTheProgramsOwnFoldersOnlyLeftoversOfTheSavedNameGo)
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

    const fs::path inside = folder / "Inside";
    fs::create_directory(inside);
    writeBytes(inside / ".notes.writing-1-2", "left by a killed run");
    platform::ownFolderNames(folder.str());
    ASSERT_FALSE(platform::writeWholeFile(path, "newer"));
    ASSERT_FALSE(platform::writeWholeFile((inside / "Results.txt").string(), "newer"));
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"Inside", "Results.txt"}));
    EXPECT_EQ(listed(inside), " Results.txt");

    testsupport::TempFolder shared;
    const std::string repairs = platform::repairsFolderIn(shared.str());
    ASSERT_TRUE(platform::makeRepairsFolder(repairs));
    writeBytes(fs::path(repairs) / ".notes.writing-1-2", "left by a killed run");
    ASSERT_FALSE(platform::writeRepairNote(repairs + "/Members.db", "Members.db"));
    EXPECT_EQ(listed(repairs), " Members.db.repairing");
}

// A link at the saved name that this user made is followed: the file it leads to
// takes the new bytes and the link stays. Another user's link there (laid in a
// folder the group shares) is not: the name itself takes the new file, and the
// file the link led to, this user's own elsewhere, is left as it was.
TEST(WholeFileSaveOverALink, OnlyALinkThisUserMadeIsFollowed)
{
    testsupport::TempFolder folder;
    const fs::path shared = folder / "club";
    fs::create_directory(shared);
    const fs::path own = folder / "notes.txt";
    const fs::path saved = shared / "Results.txt";

    writeBytes(own, "kept notes");
    fs::create_symlink(own, saved);
    ASSERT_FALSE(platform::writeWholeFile(saved.string(), "result"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saved)));
    EXPECT_EQ(readBytes(own), "result");

    SKIP_UNLESS_ROOT("another user's link");
    fs::remove(saved);
    writeBytes(own, "kept notes");
    ASSERT_EQ(testsupport::shareWithTheClub(shared), "");
    const auto laid = testsupport::asMember(testsupport::kColleague, [&] {
        std::error_code ec;
        fs::create_symlink(own, saved, ec);
        return ec ? ec.message() : std::string();
    });
    ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
    ASSERT_FALSE(platform::writeWholeFile(saved.string(), "result"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saved)));
    EXPECT_EQ(readBytes(saved), "result");
    EXPECT_EQ(readBytes(own), "kept notes");
}


// In a folder the group shares, this user's own link is no safer than another's:
// any member could have renamed it into the saved name. Such a link, and a
// chain of this user's that leads through one, is not followed: the saved name
// itself takes the new file and the private file stays as it was.
TEST(WholeFileSaveOverALink, ALinkAnyMemberCouldHaveRenamedIsNotFollowedAtAnyLinkOfAChain)
{
    SKIP_UNLESS_ROOT("a folder the club's group shares");
    testsupport::TempFolder folder;
    const fs::path shared = folder / "club", mine = folder / "mine";
    fs::create_directory(shared);
    fs::create_directory(mine);
    ASSERT_EQ(testsupport::shareWithTheClub(shared), "");
    ::chmod(mine.c_str(), 0700);
    const fs::path own = mine / "private.txt";
    struct Case {
        const char* what;
        fs::path saved;
        std::function<void()> lay;
    };
    const Case cases[] = {
        {"this user's link, renamed in the shared folder to the saved name", shared / "result.pdf",
         [&] {
             fs::create_symlink(own, shared / "stick-notes");
             fs::rename(shared / "stick-notes", shared / "result.pdf");
         }},
        {"this user's link in a folder of theirs, through a link in the shared folder", mine / "result.pdf",
         [&] {
             fs::create_symlink(own, shared / "relay");
             fs::create_symlink(shared / "relay", mine / "result.pdf");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(own, "kept notes");
        c.lay();
        ASSERT_FALSE(platform::writeWholeFile(c.saved.string(), "result"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.saved)));
        EXPECT_EQ(readBytes(c.saved), "result");
        EXPECT_EQ(readBytes(own), "kept notes");
        fs::remove(c.saved);
        fs::remove(shared / "relay");
    }
}


// A folder on the way to the saved name that is a link is judged by the same
// rule as a link at the name. This user's own, in a folder only they write,
// leads the save to the folder it names. One any member of the club's group
// could have laid or renamed (in the club's folder, which the group may write),
// or one another user made, refuses the save by name before anything is
// written, and nothing in the private folder it leads to changes.
TEST(WholeFileSaveOverALink, AFolderLinkOnTheWayIsFollowedOnlyByTheRuleElseTheSaveIsRefused)
{
    struct Case {
        const char* what;
        std::function<std::string(const fs::path& club)> lay;   // "" when laid
        bool followed;
    };
    const auto mode = [](mode_t bits) {
        return [bits](const fs::path& club) {
            return ::chmod(club.c_str(), bits) == 0 ? std::string() : std::string(std::strerror(errno));
        };
    };
    std::vector<Case> cases = {
        {"this user's link in a folder only this user writes", mode(0755), true},
        {"a link in the club's folder, which the group may write", mode(0775), false},
    };
    if (::geteuid() == 0) {
        cases.push_back({"a link in the club's folder shared as the club shares it (the group's, 2775)",
                         [](const fs::path& club) { return testsupport::shareWithTheClub(club); }, false});
        cases.push_back({"a link another user made in a folder of ours", [](const fs::path& club) {
                             return ::lchown((club / "out").c_str(), testsupport::kColleague, testsupport::kColleague) == 0
                                 ? std::string()
                                 : std::string(std::strerror(errno));
                         },
                         false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        const fs::path club = folder / "club", mine = folder / "mine";
        fs::create_directory(club);
        fs::create_directory(mine);
        ::chmod(mine.c_str(), 0700);
        writeBytes(mine / "result.pdf", "earlier");
        writeBytes(mine / "notes.txt", "kept notes");
        ::chmod(club.c_str(), 0755);
        fs::create_directory_symlink(mine, club / "out");
        ASSERT_EQ(c.lay(club), "");
        const auto before = testsupport::folderBytes(mine);
        const std::string saved = (club / "out" / "result.pdf").string();

        platform::WholeFileWrite file(saved);
        if (c.followed) {
            ASSERT_TRUE(file.ok()) << file.error().message();
            EXPECT_EQ(file.finalPath(), (fs::canonical(mine) / "result.pdf").string());
            ASSERT_TRUE(file.write("result", 6) && file.finish() && file.putInPlace()) << file.error().message();
            EXPECT_EQ(readBytes(mine / "result.pdf"), "result");
            EXPECT_EQ(listed(mine), " notes.txt result.pdf");
            continue;
        }
        EXPECT_EQ(file.error(), platform::ChangeRefusal::LinkOnTheWay) << file.error().message();
        EXPECT_EQ(platform::saveRefusal(saved), platform::ChangeRefusal::LinkOnTheWay);
        EXPECT_EQ(platform::writeWholeFile(saved, "result"), platform::ChangeRefusal::LinkOnTheWay);
        const std::string told = store::fileWriteFailure(saved, file.error(), "Cannot save " + saved);
        EXPECT_EQ(told.find("The file " + saved + " was not saved, and nothing was written. The link "
                            + (club / "out").string() + " (to " + mine.string() + ") "),
                  0u)
            << told;
        EXPECT_EQ(testsupport::folderBytes(mine), before) << "the private folder now holds" << listed(mine);
        EXPECT_EQ(listed(club), " out");
    }
}

}
