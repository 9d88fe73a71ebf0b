// What the program makes in a folder its group shares (set-group-ID, the group
// may write in it) is the group's to write whatever the maker's umask: folders
// at every level made, a file saved whole under a new name and the lock file.
// Elsewhere, and where the folder's default ACL says what new entries get, the
// umask or the ACL holds alone.
#include "platform/folder_lock.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/whole_file_write.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/acl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string modeOf(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(st.st_mode & 07777));
    return text;
}

// The umask of a member whose desktop keeps Debian's default, for one test.
class Umask022 {
public:
    Umask022() : m_earlier(::umask(022)) {}
    ~Umask022() { ::umask(m_earlier); }

private:
    mode_t m_earlier;
};

TEST(NewEntries, InAFolderItsGroupSharesAreTheGroupsWhateverTheUmask)
{
    struct Case {
        const char* what;
        mode_t folderMode;
        const char* defaultAcl;   // "" for none
        const char* folders;      // the modes of the folder made and the one in it
        const char* file;         // of a file saved whole, and of the lock file
    };
    const Case cases[] = {
        {"a folder its group shares", 02775, "", "2775 2775", "0664"},
        {"a folder without the set-group-ID bit", 0775, "", "0755 0755", "0644"},
        {"a folder its group may not write in", 02755, "", "2755 2755", "0644"},
        {"a shared folder whose default ACL leaves the group reading", 02775, "u::rwx,g::rx,o::rx", "2755 2755",
         "0644"},
    };
    const Umask022 member;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TempFolder base;
        ASSERT_EQ(::chmod(base.path().c_str(), c.folderMode), 0);
        if (*c.defaultAcl) {
            acl_t acl = ::acl_from_text(c.defaultAcl);
            ASSERT_NE(acl, nullptr);
            ASSERT_EQ(::acl_set_file(base.path().c_str(), ACL_TYPE_DEFAULT, acl), 0);
            ::acl_free(acl);
        }
        ASSERT_TRUE(platform::makeFoldersWalked((base / "PavClub" / "Eagles/").string()));
        EXPECT_EQ(modeOf(base / "PavClub") + " " + modeOf(base / "PavClub" / "Eagles"), c.folders);
        ASSERT_FALSE(platform::writeWholeFile((base / "Report.txt").string(), "report"));
        EXPECT_EQ(modeOf(base / "Report.txt"), c.file);
        const platform::FolderLock lock(base.str());
        ASSERT_EQ(lock.status(), platform::FolderLock::Status::Held);
        EXPECT_EQ(modeOf(base / platform::FolderLock::fileName), c.file);
    }
}

}
