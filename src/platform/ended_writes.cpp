#include "ended_writes.h"
#include "ascii_case.h"
#include "path_walk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view kWriting = ".writing-";

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// What follows ".writing-" in a hidden file's name (".<name>.writing-<tail>"), if
// it is named so at all.
std::optional<std::string_view> writingTail(std::string_view name)
{
    const auto at = name.rfind(kWriting);
    if (name.empty() || name[0] != '.' || at == std::string_view::npos || at < 2)
        return std::nullopt;
    return name.substr(at + kWriting.size());
}

// ".<name>.writing-<process>-<n>", as writingName makes them and nothing else.
bool isWritingName(std::string_view name)
{
    const auto tail = writingTail(name);
    const auto dash = tail ? tail->find('-') : std::string_view::npos;
    return dash != std::string_view::npos && allDigits(tail->substr(0, dash)) && allDigits(tail->substr(dash + 1));
}

// ".<name>.writing-<process>", as an earlier version named them: its writers held
// no lock, so such a file is taken as ended only when its process is gone.
std::optional<pid_t> earlierWriter(std::string_view name)
{
    const auto tail = writingTail(name);
    if (!tail || !allDigits(*tail) || tail->size() > 9)
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(*tail)));
}

bool processGone(pid_t pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` (in `folderFd`) still names the open file `fd`: not when it was
// removed, or made anew, since the file was opened.
bool stillNamed(int folderFd, const char* name, int fd)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(opened, named);
}

// A plain file under `name`, looked at without opening it.
bool isPlainFile(int folderFd, const char* name, struct stat& st)
{
    return ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// Removes the file when its writer has ended. Under the writer's own lock, so a
// writer starting on it meanwhile finds it taken and picks another name. Only a
// plain file is opened: a device or a pipe under such a name is left unopened.
void removeIfEnded(int folderFd, const char* name)
{
    struct stat listed {};
    if (!isPlainFile(folderFd, name, listed))
        return;
    // For writing where allowed, so a full volume's file can be emptied before it goes.
    int fd = ::openat(folderFd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    // Still the file looked at: nothing else was put under the name meanwhile.
    if (::fstat(fd, &opened) == 0 && sameFile(opened, listed) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && stillNamed(folderFd, name, fd))
        removeWritingFile(folderFd, name, fd);
    ::close(fd);
}

// One pass over the names of the folder open as `listed` (for reading; closed here).
void clearEndedWritesIn(int listed, std::string_view onlyOf)
{
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!onlyOf.empty() && name.substr(0, onlyOf.size()) != onlyOf)
            continue;
        if (isWritingName(name)) {
            removeIfEnded(folderFd, entry->d_name);
        } else if (const auto pid = earlierWriter(name); pid && processGone(*pid)) {
            struct stat st {};
            if (isPlainFile(folderFd, entry->d_name, st))
                ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

std::string folderKey(const std::string& folder)
{
    std::error_code ec;
    const fs::path key = fs::weakly_canonical(folder.empty() ? "." : folder, ec);
    return ec ? folder : key.string();
}

std::mutex ownedLock;
std::set<std::string>& ownedFolders()
{
    static std::set<std::string> folders;
    return folders;
}

// The folder itself or one it lies in: a folder inside an organisation's is the
// organisation's too.
bool ownsFolderNames(const std::string& folder)
{
    const std::lock_guard hold(ownedLock);
    if (ownedFolders().empty())
        return false;
    for (fs::path at = folderKey(folder); !at.empty(); at = at.parent_path()) {
        if (ownedFolders().count(at.string()) > 0)
            return true;
        if (at == at.root_path())
            break;
    }
    return false;
}

}

std::string writingName(const std::string& finalPath)
{
    static std::atomic<unsigned long> next{0};
    const fs::path path(finalPath);
    const std::string name = "." + path.filename().string() + std::string(kWriting) + std::to_string(::getpid()) + "-"
        + std::to_string(++next);
    return (path.parent_path() / name).string();
}

WritingHold holdAsWriting(int fd, const std::string& name, int folderFd)
{
    // Held elsewhere: EWOULDBLOCK. Any other refusal says the file system takes no lock.
    bool locked = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK || errno == EINTR)
            return WritingHold::Lost;
        locked = false;
    }
    if (!name.empty() && !stillNamed(folderFd, name.c_str(), fd))
        return WritingHold::Lost;
    return locked ? WritingHold::Held : WritingHold::HeldWithoutLock;
}

bool removeWritingFile(int folderFd, const char* name, int fd)
{
    // A refused truncation (a file opened only for reading) leaves the removal to try.
    if (fd >= 0)
        static_cast<void>(::ftruncate(fd, 0));
    return ::unlinkat(folderFd, name, 0) == 0;
}

void clearEndedWrites(const std::string& folder)
{
    // Reached the one way: a folder link the rule refuses leads the clearing nowhere.
    clearEndedWritesIn(openFolder(folder.empty() ? "." : folder).fd.release(), {});
}

void ownFolderNames(const std::string& folder)
{
    const std::string key = folderKey(folder);
    const std::lock_guard hold(ownedLock);
    ownedFolders().insert(key);
}

void clearEndedWritesBeside(int folderFd, const std::string& folderPath, const std::string& name)
{
    const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ownsFolderNames(folderPath))
        clearEndedWritesIn(listed, {});
    else
        clearEndedWritesIn(listed, "." + name + std::string(kWriting));
}

}
