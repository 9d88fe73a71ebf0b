/*
 * Turns a path into a descriptor of the folder its last name lies in, and opens, makes, lists,
 * removes or renames entries from such descriptors. walkTo picks the folder to start from and
 * walkFrom takes names off a queue, a followed link putting its target's names in front. The
 * result goes on to openRegularAt or openWalkedFolder; removing and renaming walk just the part
 * before the last name, through placeOf, so a link at that name is not followed. The base folder
 * is state shared by the whole process: holdBaseFolder fills it and walkTo reads it, so paths
 * walked earlier do not start there.
 */
#include "path_walk.h"

#include "held_folders.h"
#include "link_rule.h"
#include "new_file_mode.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// The system's words for an error, in English: messages keep the C locale's words.
std::string systemWords(int error)
{
    return std::generic_category().message(error);
}

// Adds no second separator after the root: "/" and "etc" give "/etc", "/srv" and "a" give
// "/srv/a".
std::string joined(const std::string& folder, const std::string& name)
{
    if (name == ".")
        return folder;
    return (folder == "/" ? "" : folder) + "/" + name;
}

// Works on the text alone, and a final separator counts: "/a/b" gives "/a", "/a/b/" gives "/a/b",
// and "/" gives itself.
std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// `given` is the absolute path as the caller spelled it and `real` the one with links resolved;
// walkTo accepts either as a prefix.
struct BaseFolder {
    HeldFd fd;
    std::string given;
    std::string real;
};

BaseFolder& heldBase()
{
    static BaseFolder base;
    return base;
}

// The names of `path` in order, put before what `names` holds; "" and "." dropped
// but a final separator kept as a final ".", so the walk ends at the folder.
void putNamesFirst(std::deque<std::string>& names, const std::string& path)
{
    std::deque<std::string> mine;
    std::size_t at = 0;
    while (at <= path.size()) {
        const auto slash = path.find('/', at);
        const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (!name.empty() && name != ".")
            mine.push_back(name);
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    // "a/b/" gives "a", "b", "."; when names still follow, as for a link target in mid-path, the
    // "." is not needed.
    if (!path.empty() && path.back() == '/' && names.empty())
        mine.push_back(".");
    names.insert(names.begin(), mine.begin(), mine.end());
}

HeldFd openPathOnly(int at, const char* name, int extra = 0)
{
    return HeldFd(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | extra));
}

// Counted over the whole walk, not per name, so links that lead to each other end in ELOOP at the
// 41st.
constexpr int kMostLinks = 40;

// The walk itself, from the held folder `start` whose real path is `startPath`.
Walked walkFrom(HeldFd start, std::string startPath, const std::string& rest)
{
    Walked out;
    HeldFd cur = std::move(start);
    std::string curPath = std::move(startPath);
    std::deque<std::string> names;
    putNamesFirst(names, rest);
    if (names.empty())
        names.push_back(".");
    int links = 0;
    // Ends the walk without a folder, which is what makes Walked::ok() false. The error is passed
    // by value, so errno is read before any descriptor is closed.
    const auto stop = [&](int error, std::string refusal = {}) {
        out.folder = HeldFd();
        out.error = error;
        out.refusal = std::move(refusal);
        return std::move(out);
    };
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        if (name == ".") {
            if (last) {
                out.folder = std::move(cur);
                out.name = ".";
                out.realPath = curPath;
                return out;
            }
            continue;
        }
        // Opened from the held folder, so after a followed link this is the parent of where the
        // link led, not of the link. As a last name it is turned into ".", which makes the walk
        // end at the parent itself.
        if (name == "..") {
            HeldFd up = openPathOnly(cur.get(), "..");
            if (!up.valid())
                return stop(errno);
            cur = std::move(up);
            curPath = parentOf(curPath);
            if (last)
                names.push_back(".");
            continue;
        }
        // The last name is never opened here, since it may be missing or not a folder; the look
        // below deals with it.
        if (!last) {
            HeldFd next = openPathOnly(cur.get(), name.c_str(), O_NOFOLLOW);
            if (next.valid()) {
                cur = std::move(next);
                curPath = joined(curPath, name);
                continue;
            }
            const int error = errno;
            // With O_NOFOLLOW a link fails just as a plain file does, so these two errors only
            // mean that the entry must be looked at. Others, such as ENOENT or EACCES, end the
            // walk.
            if (error != ENOTDIR && error != ELOOP)
                return stop(error);
        }
        struct stat own {};
        if (::fstatat(cur.get(), name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
            // A missing last name still counts as reached: callers may be about to create it. A
            // missing folder on the way does not.
            if (last && (errno == ENOENT || errno == ENAMETOOLONG)) {
                out.folder = std::move(cur);
                out.name = name;
                out.realPath = joined(curPath, name);
                return out;
            }
            return stop(errno);
        }
        if (!S_ISLNK(own.st_mode)) {
            if (!last)
                return stop(ENOTDIR);
            out.folder = std::move(cur);
            out.name = name;
            out.realPath = joined(curPath, name);
            return out;
        }
        const std::string linkPath = joined(curPath, name);
        std::string target(4096, '\0');
        const ssize_t length = ::readlinkat(cur.get(), name.c_str(), target.data(), target.size());
        if (length < 0)
            return stop(errno);
        // readlinkat writes no terminating zero; its result is the target's only length.
        target.resize(static_cast<std::size_t>(length));
        struct stat folder {};
        if (::fstat(cur.get(), &folder) != 0)
            return stop(errno);
        // Judged from the link's own status and that of the folder it lies in, before any name of
        // its target is walked.
        if (const auto refusal = linkRefusal(own, folder))
            return stop(EPERM, "The link " + linkPath + " (to " + target + ") " + *refusal);
        if (++links > kMostLinks)
            return stop(ELOOP);
        // A relative target goes on from `cur`, the folder the link lies in; an absolute one
        // starts over at the root.
        if (!target.empty() && target.front() == '/') {
            cur = openPathOnly(AT_FDCWD, "/");
            if (!cur.valid())
                return stop(errno);
            curPath = "/";
        }
        // With "l/c" and a link l to "a/b", the names left become a, b, c, so links inside the
        // target are judged in their turn.
        putNamesFirst(names, target);
        if (names.empty())
            names.push_back(".");
    }
    out.folder = std::move(cur);
    out.name = ".";
    out.realPath = curPath;
    return out;
}

// The prefix must end at a separator, so "/srv/database" is not under "/srv/data". The root
// already ends in one and is let through.
bool under(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0
        && (path.size() == folder.size() || path[folder.size()] == '/' || folder == "/");
}

// Gives only the path reported for a walk; walkTo opens the folder itself separately. When getcwd
// fails, "." stands in.
std::string workingFolder()
{
    std::string buffer(4096, '\0');
    if (!::getcwd(buffer.data(), buffer.size()))
        return ".";
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

Opened refused(int error, std::string refusal, std::string realPath = {})
{
    Opened out;
    out.error = error;
    out.refusal = std::move(refusal);
    out.realPath = std::move(realPath);
    return out;
}

}

std::string kindWords(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISREG(mode))
        return "a file";
    return "not a file";
}

std::string notAFileText(const std::string& path, mode_t mode)
{
    return path + " is " + kindWords(mode)
        + ", not a file: the program reads and writes only files there, and nothing was read or written. "
          "Move it away or remove it, then try again.";
}

Opened openRegularAt(int folder, const std::string& realPath, const std::string& name, int flags, mode_t mode,
                     AlsoTaken also)
{
    const auto taken = [also](mode_t kind) { return S_ISREG(kind) || (S_ISDIR(kind) && also == AlsoTaken::Folders); };
    struct stat st {};
    // Looked at first so that a pipe or device is not even opened. A failed look is passed over:
    // the name may be missing and due to be created, and otherwise openat reports the error.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !taken(st.st_mode))
        return refused(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, notAFileText(realPath, st.st_mode), realPath);
    Opened out;
    out.realPath = realPath;
    out.fd = HeldFd(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!out.fd.valid()) {
        out.error = errno;
        if (out.error == ELOOP)
            out.refusal = realPath + " became a link while it was opened; nothing was read or written through it. "
                                     "Try again, and remove the link if it stays.";
        return out;
    }
    // The entry may have been replaced since the first look; this one is of the descriptor, so it
    // tells what was really opened.
    if (::fstat(out.fd.get(), &st) != 0 || !taken(st.st_mode))
        return refused(EINVAL, notAFileText(realPath, st.st_mode), realPath);
    // A caller that asked for O_NONBLOCK itself keeps it.
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(out.fd.get(), F_SETFL, ::fcntl(out.fd.get(), F_GETFL) & ~O_NONBLOCK);
    return out;
}

bool holdBaseFolder(const std::string& path)
{
    const std::string given = path.empty() || path.front() != '/' ? joined(workingFolder(), path) : path;
    // The added separator makes the walk end inside the folder; without it the descriptor would be
    // of the folder above.
    Walked walked = walkTo(given + "/");
    if (!walked.ok()) {
        errno = walked.error;
        return false;
    }
    auto& base = heldBase();
    base.fd = std::move(walked.folder);
    // Stored without its final separator, as under() looks for one right after the prefix:
    // "/srv/data/" becomes "/srv/data", while "/" stays.
    base.given = given.size() > 1 && given.back() == '/' ? given.substr(0, given.size() - 1) : given;
    base.real = walked.realPath;
    return true;
}

std::string Walked::why() const
{
    return refusal.empty() ? systemWords(error) : refusal;
}

std::string Opened::why() const
{
    return refusal.empty() ? systemWords(error) : refusal;
}

Walked walkTo(const std::string& path)
{
    if (path.empty()) {
        Walked out;
        out.error = ENOENT;
        return out;
    }
    // A folder held while the program works in it (held_folders.h) is walked
    // from, never reached anew by its path.
    const bool toFolder = path.back() == '/';
    // A held folder named without a final separator is not taken from here: the caller then wants
    // its name in the folder above, and "." would lose that.
    if (const HeldPlace place = heldPlaceUnder(toFolder ? path.substr(0, path.size() - 1) : path);
        place && (place.name != "." || toFolder)) {
        // walkFrom closes the descriptor it starts from as it moves on, so it gets a duplicate and
        // the held one stays open. If none can be made, the ways below are tried.
        HeldFd start(::fcntl(place.folder->get(), F_DUPFD_CLOEXEC, 0));
        if (start.valid())
            return walkFrom(std::move(start), place.folderPath,
                            toFolder && place.name != "." ? place.name + "/" : place.name);
    }
    const auto& base = heldBase();
    // A base folder removed since it was taken (a test's, or a folder deleted
    // under a run) leads nowhere: paths are then walked from the root.
    struct stat held {};
    // A folder that was removed can still be open, but its link count is zero.
    if (base.fd.valid() && ::fstat(base.fd.get(), &held) == 0 && held.st_nlink > 0) {
        for (const std::string* prefix : {&base.given, &base.real}) {
            if (!under(path, *prefix))
                continue;
            HeldFd start(::fcntl(base.fd.get(), F_DUPFD_CLOEXEC, 0));
            if (!start.valid())
                break;
            // With the base given as "/data" and really "/mnt/d", "/data/a/b" leaves "/a/b", is
            // walked as a, b and is reported as "/mnt/d/a/b".
            return walkFrom(std::move(start), base.real, path.substr(prefix->size()));
        }
    }
    if (path.front() == '/')
        return walkFrom(openPathOnly(AT_FDCWD, "/"), "/", path);
    return walkFrom(openPathOnly(AT_FDCWD, "."), workingFolder(), path);
}

Opened openFile(const std::string& path, int flags, mode_t mode)
{
    Walked walked = walkTo(path);
    if (!walked.ok())
        return refused(walked.error, walked.refusal);
    // The path ended at a folder itself, as "data/" or "data/.." do, so there is no file name to
    // open.
    if (walked.name == ".")
        return refused(EISDIR, notAFileText(walked.realPath, S_IFDIR), walked.realPath);
    return openRegularAt(walked.folder.get(), walked.realPath, walked.name, flags, mode);
}

namespace {

// The folder the walk reached, opened for listing and the *at calls.
Opened openWalkedFolder(Walked walked)
{
    if (!walked.ok())
        return refused(walked.error, walked.refusal);
    Opened out;
    out.realPath = walked.realPath;
    // The walk's O_PATH descriptor cannot be listed, so the folder is opened again for reading, by
    // its name or by ".".
    out.fd = HeldFd(::openat(walked.folder.get(), walked.name.c_str(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!out.fd.valid()) {
        out.error = errno;
        struct stat st {};
        // Looks again only to word the refusal; a link found there now is left to the system's
        // words.
        if ((out.error == ENOTDIR || out.error == ELOOP)
            && ::fstatat(walked.folder.get(), walked.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISLNK(st.st_mode))
            out.refusal = walked.realPath + " is " + kindWords(st.st_mode)
                + ", not a folder; nothing was read or written there. Move it away or remove it, then try again.";
    }
    return out;
}

}

Opened openFolder(const std::string& path)
{
    return openWalkedFolder(walkTo(path));
}

// Starts at the caller's folder, without the choice walkTo makes; the walk uses up a duplicate, so
// `folder` stays open and the caller's.
Opened openFolderEntry(int folder, const std::string& folderPath, const std::string& name)
{
    HeldFd start(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!start.valid())
        return refused(errno, {});
    return openWalkedFolder(walkFrom(std::move(start), folderPath, name));
}

Opened openEntry(int folder, const std::string& folderPath, const std::string& name, int flags, mode_t mode)
{
    HeldFd start(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!start.valid())
        return refused(errno, {});
    Walked walked = walkFrom(std::move(start), folderPath, name);
    if (!walked.ok())
        return refused(walked.error, walked.refusal);
    if (walked.name == ".")
        return refused(EISDIR, notAFileText(walked.realPath, S_IFDIR), walked.realPath);
    return openRegularAt(walked.folder.get(), walked.realPath, walked.name, flags, mode);
}

namespace {

// The folder an entry lies in, as the walk reaches it, and the entry's own name
// there; `error` set (ENOENT for a folder missing on the way) when not reached.
struct EntryPlace {
    // Walked with a final separator, so its descriptor is of the folder the entry lies in and its
    // own name is ".".
    Walked folder;
    std::string name;
    std::error_code error;
};

// Splits the text at the last separator and leaves the entry unwalked: "a/b/l" walks "a/b/" and
// keeps "l", and a bare "l" walks "./". An empty last name, "." and ".." name no entry of that
// folder and give EINVAL.
EntryPlace placeOf(const std::string& path)
{
    EntryPlace place;
    const std::size_t slash = path.find_last_of('/');
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty() || place.name == "." || place.name == "..") {
        place.error = std::error_code(EINVAL, std::generic_category());
        return place;
    }
    place.folder = walkTo(slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
    if (!place.folder.ok())
        place.error = std::error_code(place.folder.error ? place.folder.error : EACCES, std::generic_category());
    return place;
}

}

bool removeEntry(const std::string& path, std::error_code& error)
{
    error.clear();
    const EntryPlace place = placeOf(path);
    if (place.error) {
        // A folder that is not there holds nothing to remove.
        if (place.error.value() != ENOENT || !place.folder.refusal.empty())
            error = place.error;
        return false;
    }
    const Walked& walked = place.folder;
    const std::string& name = place.name;
    if (::unlinkat(walked.folder.get(), name.c_str(), 0) == 0)
        return true;
    int failed = errno;
    // As std::filesystem::remove, an empty folder goes too.
    if (failed == EISDIR) {
        // Without this flag unlinkat refuses a folder; with it only an empty one goes, and the
        // error for a full one is passed on.
        if (::unlinkat(walked.folder.get(), name.c_str(), AT_REMOVEDIR) == 0)
            return true;
        failed = errno;
    }
    if (failed != ENOENT)
        error = std::error_code(failed, std::generic_category());
    return false;
}

void renameEntry(const std::string& from, const std::string& to, std::error_code& error)
{
    error.clear();
    // Both folders are held before anything is renamed. Unlike in removeEntry, a missing folder is
    // an error here, and the source's error is told first.
    const EntryPlace source = placeOf(from), target = placeOf(to);
    if (source.error || target.error) {
        error = source.error ? source.error : target.error;
        return;
    }
    if (::renameat(source.folder.folder.get(), source.name.c_str(), target.folder.folder.get(), target.name.c_str())
        != 0)
        error = std::error_code(errno, std::generic_category());
}

bool makeFoldersWalked(const std::string& path, std::string* why)
{
    const auto fail = [why](std::string words) {
        if (why)
            *why = std::move(words);
        return false;
    };
    Walked walked = walkTo(path);
    // ENOENT here means a folder on the way is missing, as a missing last name counts as reached.
    // With only "/d" there, "/d/a/b" stops at a; the call for "/d/a" makes it, and the second walk
    // reaches b.
    if (!walked.ok() && walked.error == ENOENT && walked.refusal.empty()) {
        const std::string above = parentOf(path);
        if (above == path || !makeFoldersWalked(above, why))
            return false;
        walked = walkTo(path);
    }
    if (!walked.ok())
        return fail(walked.why());
    if (walked.name == ".")
        return true;
    if (::mkdirat(walked.folder.get(), walked.name.c_str(), 0777) == 0) {
        // Its maker may always set its mode: a refusal would leave it as the umask made it.
        const HeldFd made(::openat(walked.folder.get(), walked.name.c_str(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (made.valid())
            static_cast<void>(shareNewEntry(made.get(), parentOf(walked.realPath)));
        return true;
    }
    // Kept before the look below can change errno. A folder found there counts as success, also
    // when another program made it in the meantime.
    const int error = errno;
    struct stat st {};
    if (::fstatat(walked.folder.get(), walked.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        return fail(walked.realPath + " is " + (S_ISREG(st.st_mode) ? std::string("a file") : kindWords(st.st_mode))
                    + ", not a folder; nothing was made there. Move it away or remove it, then try again.");
    }
    return fail(systemWords(error));
}

std::string nothingRemovedText(const std::string& folder, const std::string& why)
{
    return "Nothing was removed from " + folder + ". " + why;
}

std::vector<std::string> heldFolderEntries(int folder)
{
    std::vector<std::string> names;
    // closedir closes the descriptor it works on, so the listing gets a duplicate. Once fdopendir
    // succeeds the listing owns it, and `copy` must let go or it would be closed twice.
    HeldFd copy(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    DIR* listing = copy.valid() ? ::fdopendir(copy.get()) : nullptr;
    if (!listing)
        return names;
    copy.release();
    // A duplicate shares the offset: start from the first entry whatever was read before.
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// A missing last name is no failure: its path is returned as it would be once made.
std::string walkedPath(const std::string& path, std::string* why)
{
    const Walked walked = walkTo(path);
    if (!walked.ok()) {
        if (why)
            *why = walked.why();
        return {};
    }
    return walked.realPath;
}

}
