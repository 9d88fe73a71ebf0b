/*
 * Lays one file, reaches it directly and through links in folders of different modes, and checks
 * what lookAtPath answers for each path in the table. A refused or missing path must give its
 * errno and leave the inode at zero; the others must match a plain stat of the file.
 */
#include "platform/entry_look.h"
#include "file_bytes.h"
#include "temp_folder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

// A path is looked at where the walk leads: through this user's own link to
// the file's own status, never through a link the group could have laid.
TEST(LookAtPath, TellsTheFileTheWalkReachesAndNothingBehindARefusedLink)
{
    testsupport::TempFolder root;
    const fs::path own = root / "own", club = root / "club", file = own / "table.db";
    fs::create_directories(own);
    fs::create_directories(club);
    fs::permissions(root.path(), fs::perms(0755));
    // The group's write bit sets this folder apart: the link laid here leads to the same file as
    // the one in root, which is 0755, yet must end in EPERM.
    fs::permissions(club, fs::perms(0775));
    testsupport::writeBytes(file, "seven b");
    fs::create_symlink(file, root / "mine.db");
    fs::create_symlink(file, club / "laid.db");
    fs::create_symlink(own / "gone.db", root / "dangling.db");

    struct Case {
        const char* what;
        fs::path path;
        int error;
    } const cases[] = {
        {"the file", file, 0},
        {"through our own link", root / "mine.db", 0},
        {"through a link in the group's folder", club / "laid.db", EPERM},
        {"nothing there", own / "none.db", ENOENT},
        {"a link leading nowhere", root / "dangling.db", ENOENT},
    };
    struct stat real {};
    ASSERT_EQ(::stat(file.c_str(), &real), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::EntryLook look = platform::lookAtPath(c.path.string());
        EXPECT_EQ(look.error, c.error);
        if (c.error != 0) {
            EXPECT_EQ(look.status.st_ino, 0u);
            continue;
        }
        EXPECT_TRUE(S_ISREG(look.mode));
        EXPECT_EQ(look.status.st_size, 7);
        // Device and inode together name one file, so the status of the link itself would not pass
        // here.
        EXPECT_EQ(look.status.st_dev, real.st_dev);
        EXPECT_EQ(look.status.st_ino, real.st_ino);
    }
}
