/*
 * Hands a folder to a shared group, runs work as one of that group's users, and tells what a
 * process may write and who owns a file. shareWithTheClub and asMember both need root; asMember
 * gives it up in a child, so the calling process keeps it for the next member. entriesWhereWriting
 * answers for whichever process calls it, so it speaks of a member only when called inside
 * asMember's work.
 */
#include "club_users.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

std::string failed(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

}

std::string shareWithTheClub(const fs::path& folder)
{
    if (::chown(folder.c_str(), 0, kClubGroup) != 0 || ::chmod(folder.c_str(), 02775) != 0)
        return failed("cannot give " + folder.string() + " to the club's group");
    // The test script's TMPDIR is root's alone: the way down is opened to search.
    for (fs::path above = folder.parent_path(); above != above.root_path(); above = above.parent_path()) {
        struct stat st {};
        if (::stat(above.c_str(), &st) != 0)
            return failed("cannot read " + above.string());
        // Only the search bit is added, so 0700 becomes 0701: others can pass through the folder
        // but not list it.
        if ((st.st_mode & S_IXOTH) == 0 && ::chmod(above.c_str(), (st.st_mode & 07777) | S_IXOTH) != 0)
            return failed("cannot open " + above.string() + " to other users");
    }
    return {};
}

SmallDiskRun asMember(uid_t uid, const std::function<std::string()>& work, mode_t umask)
{
    return runInChild([&] {
        const gid_t groups[] = {static_cast<gid_t>(uid), kClubGroup};
        // The groups go first and the user last: once setuid has dropped root, the other two calls
        // would be refused.
        if (::setgroups(2, groups) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(uid) != 0)
            return failed("cannot become user " + std::to_string(uid));
        ::umask(umask);
        return work();
    });
}

std::string entriesWhereWriting(const fs::path& folder, bool writable)
{
    std::string account;
    const auto check = [&](const fs::path& entry) {
        // AT_EACCESS asks with the effective ids, the ones a write is judged by.
        const bool may = ::faccessat(AT_FDCWD, entry.c_str(), W_OK, AT_EACCESS) == 0;
        if (may == writable)
            account += " " + entry.string();
    };
    check(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        check(entry.path());
    return account;
}

std::string ownership(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return "missing";
    char text[48];
    std::snprintf(text, sizeof text, "%u:%u %04o", unsigned(st.st_uid), unsigned(st.st_gid),
                  unsigned(st.st_mode & 07777));
    return text;
}

}
