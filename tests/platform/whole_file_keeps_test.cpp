// What a whole-file save keeps of the file it replaces, and what it refuses
// before it writes: the owner, group and ACL kept where the saver may give them
// (root always, a user their own groups), a file whose owner or group cannot be
// kept refused by name, Windows' attributes kept on NTFS, and a folder its owner
// marked read-only refused whoever saves, root too.
#include "platform/whole_file_write.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "ntfs_image.h"
#include "read_only_marks.h"
#include "small_disk.h"
#include "store/write_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::listed;
using testsupport::readBytes;
using testsupport::writeBytes;

constexpr uid_t kSaver = 4242, kOther = 4245;
constexpr gid_t kShared = 4343, kSaversOwn = 4242;

// An access ACL as the kernel keeps it in system.posix_acl_access: the owner rw,
// user kSaver rw, the owning group r, mask rw, others r (mode 0664).
std::vector<char> aclWithAUser()
{
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, kSaver}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    std::vector<char> bytes(4);
    const std::uint32_t version = 2;
    std::memcpy(bytes.data(), &version, 4);
    for (const Entry& e : entries) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 8);
        std::memcpy(bytes.data() + at, &e.tag, 2);
        std::memcpy(bytes.data() + at + 2, &e.perm, 2);
        std::memcpy(bytes.data() + at + 4, &e.id, 4);
    }
    return bytes;
}

std::vector<char> aclOf(const std::string& path)
{
    std::vector<char> bytes(256);
    const ssize_t got = ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

std::string ids(const struct stat& st)
{
    char text[48];
    std::snprintf(text, sizeof text, "%u:%u %03o", unsigned(st.st_uid), unsigned(st.st_gid), unsigned(st.st_mode & 0777));
    return text;
}

// Lets every user search the folders above `folder`, as a user's way to their own
// files is open: the test script's TMPDIR is root's alone. "" when done.
std::string openTheWayTo(const fs::path& folder)
{
    for (fs::path above = folder.parent_path(); above != above.root_path(); above = above.parent_path()) {
        struct stat st {};
        if (::stat(above.c_str(), &st) != 0)
            return "cannot read " + above.string() + ": " + std::strerror(errno);
        if ((st.st_mode & S_IXOTH) == 0 && ::chmod(above.c_str(), (st.st_mode & 07777) | S_IXOTH) != 0)
            return "cannot open " + above.string() + " to other users: " + std::strerror(errno);
    }
    return {};
}

// Becomes a plain user for good: `uid`, its own group first, then `groups`.
std::string becomeUser(uid_t uid, gid_t own, const std::vector<gid_t>& groups)
{
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(own) != 0 || ::setuid(uid) != 0)
        return std::string("cannot become a plain user: ") + std::strerror(errno);
    return {};
}

// As root onto any user's file, and as a plain user onto their own: the new file
// has the earlier file's owner, group, mode and ACL. A plain user onto a file
// another user owns (their group lets them write it) is refused by name: the new
// file would be theirs. One the system does not let them write is refused as
// such, not called read-only. Each refused save leaves the file as it was.
TEST(WholeFileSaveKeeps, TheOwnerGroupAndAclWhereTheSaverMayGiveThemElseTheSaveIsRefused)
{
    SKIP_WITHOUT_SMALL_DISKS();
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users and saving as them needs root";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool acl;
        bool asRoot;                // else as kSaver, in kSaversOwn and kShared
        std::error_code refused;    // empty: saved, and all kept
    };
    using platform::WholeFileError;
    const Case cases[] = {
        {"root onto a user's file", kOther, kShared, 0644, false, true, {}},
        {"root onto a file with an ACL", kOther, kShared, 0664, true, true, {}},
        {"a user onto their file of a group of theirs, with an ACL", kSaver, kShared, 0664, true, false, {}},
        {"a user onto another user's file their group may write", kOther, kShared, 0664, false, false,
         WholeFileError::OwnerNotKept},
        {"a user onto another user's file an ACL lets them write", kOther, kOther, 0664, true, false,
         WholeFileError::OwnerNotKept},
        {"a user onto a file they may not write", kOther, kOther, 0644, false, false, WholeFileError::NotPermitted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const std::string path = (disk.folder() / "Results.txt").string();
            if (::chmod(disk.folder().c_str(), 0777) != 0)
                return std::string("cannot open the disk's folder to all: ") + std::strerror(errno);
            if (const std::string closed = openTheWayTo(disk.folder()); !closed.empty())
                return closed;
            writeBytes(path, "earlier");
            if (::chown(path.c_str(), c.owner, c.group) != 0 || ::chmod(path.c_str(), c.mode) != 0)
                return std::string("cannot give the file away: ") + std::strerror(errno);
            const std::vector<char> acl = c.acl ? aclWithAUser() : std::vector<char>();
            if (c.acl && ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
                return std::string("cannot set the ACL: ") + std::strerror(errno);
            struct stat before {};
            ::stat(path.c_str(), &before);
            if (!c.asRoot)
                if (const std::string refused = becomeUser(kSaver, kSaversOwn, {kSaversOwn, kShared}); !refused.empty())
                    return refused;
            const std::error_code ec = platform::writeWholeFile(path, "new");
            std::string wrong;
            if (ec != c.refused)
                wrong += " the save was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find("read-only") != std::string::npos)
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(path) != (c.refused ? "earlier" : "new"))
                wrong += " the file holds \"" + readBytes(path) + "\";";
            struct stat after {};
            ::stat(path.c_str(), &after);
            if (ids(after) != ids(before))
                wrong += " the file was " + ids(before) + " and is " + ids(after) + ";";
            if (aclOf(path) != acl)
                wrong += " the ACL is not the earlier one;";
            if (listed(disk.folder()) != " Results.txt")
                wrong += " the folder holds" + listed(disk.folder()) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// Hidden and archive (0x22) stay so after the save, through ntfs-3g.
TEST(WholeFileSaveKeeps, WindowsAttributesOnNtfs)
{
    const testsupport::NtfsImage image(8 << 20);
    SKIP_WITHOUT_NTFS(image);
    const fs::path path = image.folder() / "Results.txt";
    writeBytes(path, "earlier");
    const std::uint32_t hidden = testsupport::kWindowsHidden | testsupport::kWindowsArchive;
    ASSERT_EQ(testsupport::setWindowsAttributes(path, hidden), "");
    ASSERT_FALSE(platform::writeWholeFile(path.string(), "new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(testsupport::windowsAttributes(path), hidden);
}

// A folder with no write bit for anyone is read-only whoever saves, root too:
// neither a new file nor one over an earlier file is written, and the user hears
// that the folder is read-only.
TEST(WholeFileSaveInto, AFolderMarkedReadOnlyIsRefusedEvenForRoot)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) {
        const fs::path folder = disk.folder() / "Reports";
        fs::create_directory(folder);
        writeBytes(folder / "Results.txt", "earlier");
        ::chmod(folder.c_str(), 0555);
        std::string wrong;
        for (const char* name : {"Results.txt", "New.txt"}) {
            const std::string path = (folder / name).string();
            const std::error_code ec = platform::writeWholeFile(path, "new");
            if (ec != platform::WholeFileError::FolderMarkedReadOnly)
                wrong += std::string(" ") + name + " was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find("The folder " + folder.string() + " is read-only") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
        }
        if (readBytes(folder / "Results.txt") != "earlier")
            wrong += " the file holds \"" + readBytes(folder / "Results.txt") + "\";";
        if (listed(folder) != " Results.txt")
            wrong += " the folder holds" + listed(folder) + ";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
