/*
 * Decides whether the item at a path may run as a program, judging descriptors rather than names.
 * openProgramFile walks to the folder, opens the last name in it, checks the file's owner and
 * mode, then has foldersRefusal climb to the root. The helpers answer with the reason in words,
 * empty meaning no objection, and the first reason found ends the judging.
 */
#include "program_file.h"

#include "user_accounts.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool selfOrRoot(uid_t user)
{
    return user == ::geteuid() || user == 0;
}

std::string modeText(mode_t mode)
{
    char text[8];
    // Four octal digits at most after the mask, so 8 bytes hold it: 0100775 becomes "0775".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string notStarted(const std::string& path)
{
    return "The program " + path + " was not started: ";
}

// Why the folder may not hold a program to start, as words after "it lies in
// <folder>, ", or "" when it may.
std::string folderRefusal(const struct stat& folder, const std::string& path)
{
    // The owner comes first, since an owner can change the mode at will.
    if (!selfOrRoot(folder.st_uid))
        return "which is " + userName(folder.st_uid) + "'s, who could have put anything there. Move the program "
            "into a folder of this user's that nobody else may write.";
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0)
        return "which others may write (" + modeText(folder.st_mode) + "), so anyone of them could have put it "
            "there. Take their write away (chmod go-w \"" + path + "\"), or move the program into a folder "
            "only this user may write.";
    return {};
}

// Climbs from the folder the file lies in to the root, judging each folder.
std::string foldersRefusal(int folder, std::string path)
{
    // A descriptor of the climb's own, so the caller's stays open as `at` moves up.
    HeldFd at(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    struct stat root {};
    if (::stat("/", &root) != 0)
        return "the root folder cannot be looked at.";
    for (;;) {
        struct stat st {};
        if (!at.valid() || ::fstat(at.get(), &st) != 0)
            return "a folder on its way (" + path + ") cannot be looked at.";
        if (const std::string why = folderRefusal(st, path); !why.empty())
            return "it lies in " + path + ", " + why;
        // Tested after the judging, so the root is judged too. ".." of the root is the root
        // itself, so without this the climb would never end.
        if (st.st_dev == root.st_dev && st.st_ino == root.st_ino)
            return {};
        // ".." leads from the held folder to its real parent, whatever its path names by now;
        // `path` only words the messages. A failed open is caught at the top of the loop.
        at = HeldFd(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        const auto slash = path.find_last_of('/');
        path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    }
}

std::string folderPathOf(const std::string& realPath)
{
    const auto slash = realPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : realPath.substr(0, slash);
}

}

ProgramFile openProgramFile(const std::string& path)
{
    ProgramFile out;
    Walked walked = walkTo(path);
    if (!walked.ok()) {
        // Without a refusal, an error other than ENOENT or ENOTDIR, such as EACCES, leaves
        // `missing` false and shows only as a descriptor that is not valid.
        if (!walked.refusal.empty())
            out.refusal = notStarted(path) + walked.refusal;
        else
            out.missing = walked.error == ENOENT || walked.error == ENOTDIR;
        return out;
    }
    out.fd = HeldFd(::openat(walked.folder.get(), walked.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!out.fd.valid() || ::fstat(out.fd.get(), &st) != 0) {
        // errno is read before the descriptor is let go, which could overwrite it.
        out.missing = errno == ENOENT;
        out.fd = HeldFd();
        return out;
    }
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return out;
    const std::string& real = walked.realPath;
    std::string why;
    if (!selfOrRoot(st.st_uid))
        why = "it was put there by " + userName(st.st_uid) + ", and a program is started only where nobody but "
            "this user or root could have put it. If it is the program meant, put it in its place as this user, "
            "in a folder only this user may write.";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        why = "others may change it (" + modeText(st.st_mode) + "). Take their write away (chmod go-w \"" + real
            + "\"), then try again.";
    else
        why = foldersRefusal(walked.folder.get(), folderPathOf(real));
    if (!why.empty()) {
        out.fd = HeldFd();
        out.refusal = notStarted(path) + why;
        return out;
    }
    out.program = true;
    return out;
}

}
