// A file's ACL read and given through the system's library, on a tmpfs of the
// test's own: what is given is read back as given, and a list the library
// finds invalid is refused with the system's reason, the file left as it was.
#include "platform/access_list.h"

#include "access_list_text.h"

#include "small_disk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::AccessEntry;
using platform::AccessList;
using Tag = AccessEntry::Tag;

TEST(AccessList, WhatIsGivenIsReadBackAndAnInvalidListIsRefusedUnwritten)
{
    SKIP_WITHOUT_SMALL_DISKS();
    // Root's ids name the user and group: the only ones the small disk's namespace
    // maps for a plain user's run, where the kernel refuses an ACL naming others.
    constexpr std::uint32_t user = 0, group = 0;
    const AccessList named = {{Tag::Owner, 6, 0}, {Tag::User, 4, user}, {Tag::OwningGroup, 4, 0},
                              {Tag::Group, 2, group}, {Tag::Mask, 6, 0}, {Tag::Others, 0, 0}};
    struct Case {
        const char* what;
        AccessList given;
        int refused;      // errno, 0 when given
        const char* read; // read back: the list, "" where the mode says all
    };
    const Case cases[] = {
        {"named entries", named, 0, "user::6 user:0:4 group::4 group:0:2 mask::6 other::0 "},
        {"the three of the mode alone", {{Tag::Owner, 6, 0}, {Tag::OwningGroup, 4, 0}, {Tag::Others, 4, 0}}, 0, ""},
        {"a permission above rwx", {{Tag::Owner, 8, 0}, {Tag::OwningGroup, 4, 0}, {Tag::Others, 4, 0}}, EINVAL,
         ""},
        {"a user named twice",
         {{Tag::Owner, 6, 0}, {Tag::User, 4, user}, {Tag::User, 6, user}, {Tag::OwningGroup, 4, 0},
          {Tag::Mask, 6, 0}, {Tag::Others, 0, 0}},
         EINVAL, ""},
        {"two owner entries", {{Tag::Owner, 6, 0}, {Tag::Owner, 4, 0}, {Tag::OwningGroup, 4, 0}, {Tag::Others, 4, 0}},
         EINVAL, ""},
        {"a named user without a mask",
         {{Tag::Owner, 6, 0}, {Tag::User, 4, user}, {Tag::OwningGroup, 4, 0}, {Tag::Others, 0, 0}}, EINVAL, ""},
        {"no others' entry", {{Tag::Owner, 6, 0}, {Tag::OwningGroup, 4, 0}}, EINVAL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const std::string path = (disk.folder() / "Results.txt").string();
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || ::fchmod(fd, 0644) != 0)
                return "cannot make the file";
            const std::error_code ec = platform::giveAccessList(fd, c.given);
            struct stat st {};
            ::fstat(fd, &st);
            ::close(fd);
            std::string wrong;
            if (ec.value() != c.refused)
                wrong += " the library answered \"" + ec.message() + "\";";
            AccessList read;
            if (const std::error_code unread = platform::readAccessList(path, read))
                wrong += " the ACL could not be read: " + unread.message() + ";";
            if (accessListText(read) != c.read)
                wrong += " the file's ACL is " + accessListText(read) + ";";
            const mode_t wantedMode = c.refused ? 0644 : c.read[0] ? 0660 : 0644;
            if ((st.st_mode & 0777) != wantedMode)
                wrong += " the file's mode is " + std::to_string(st.st_mode & 0777) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
