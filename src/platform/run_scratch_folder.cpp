#include "run_scratch_folder.h"

#include "path_walk.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view prefix = "pavorin-scratch-";

struct RunFolder {
    pid_t owner = 0;   // the process that made it: a forked child makes its own
    int fd = -1;       // the folder open and locked
    std::string path;
    fs::path temporary;   // the folder for temporary files it was made in
};

RunFolder& runFolder()
{
    static RunFolder folder;
    return folder;
}

// Folders made before the folder for temporary files changed: what lies in them
// may still be open, so they stay, held, until the run's folder is let go.
std::vector<RunFolder>& earlierFolders()
{
    static std::vector<RunFolder> folders;
    return folders;
}

void removeFolder(RunFolder& folder)
{
    if (folder.owner == ::getpid() && !folder.path.empty()) {
        std::error_code ec;
        fs::remove_all(folder.path, ec);
    }
    if (folder.fd >= 0)
        ::close(folder.fd);
    folder = RunFolder{};
}

// Folders of this user that a run left behind and no live run holds. A lock
// that cannot be taken is another run's, or a run's of another user.
void removeLeftFolders(const fs::path& temporary)
{
    std::error_code ec;
    for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removed;
            fs::remove_all(it->path(), removed);
        }
        ::close(fd);
    }
}

}

std::string runScratchFolder(std::error_code& error)
{
    RunFolder& folder = runFolder();
    // Asked each time: the folder goes where temporary files go now.
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
        return {};
    if (folder.owner == ::getpid() && !folder.path.empty() && folder.temporary == temporary)
        return folder.path;
    if (folder.owner == ::getpid() && !folder.path.empty())
        earlierFolders().push_back(std::exchange(folder, RunFolder{}));
    if (folder.fd >= 0)
        ::close(folder.fd);   // the parent's, which keeps it and its lock
    folder = RunFolder{};
    removeLeftFolders(temporary);
    std::string pattern = (temporary / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp makes it 0700: the scratch tables are this user's alone.
    if (!::mkdtemp(pattern.data())) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = std::error_code(errno, std::generic_category());
        if (fd >= 0)
            ::close(fd);
        std::error_code removed;
        fs::remove_all(pattern, removed);
        return {};
    }
    folder = RunFolder{::getpid(), fd, pattern, temporary};
    return folder.path;
}

void removeFromRunScratchFolder(const std::string& path)
{
    const fs::path entry(path);
    std::vector<RunFolder*> folders{&runFolder()};
    for (RunFolder& earlier : earlierFolders())
        folders.push_back(&earlier);
    for (const RunFolder* folder : folders) {
        if (folder->owner != ::getpid() || folder->path.empty() || entry.parent_path() != fs::path(folder->path))
            continue;
        const std::string name = entry.filename().string();
        const HeldFd held(::openat(folder->fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (held.valid())
            for (const std::string& file : heldFolderEntries(held.get()))
                ::unlinkat(held.get(), file.c_str(), 0);
        ::unlinkat(folder->fd, name.c_str(), AT_REMOVEDIR);
        return;
    }
}

void removeRunScratchFolder()
{
    removeFolder(runFolder());
    for (RunFolder& earlier : earlierFolders())
        removeFolder(earlier);
    earlierFolders().clear();
}

}
