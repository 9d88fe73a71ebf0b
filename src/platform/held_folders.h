// The folders the program holds open while it works in them: a folder's real
// path, as a walk reached it, is tied to a descriptor of that folder taken in the
// walk. A name under such a folder is reached from the descriptor with the *at
// calls, never by its path string, so a folder swapped for a link or another
// folder after the walk leads nowhere else. SQLite's own files (sqlite_opens.h)
// and every walk (path_walk.h) that starts in a held folder go this way.
#pragma once
#include <fcntl.h>
#include <memory>
#include <string>

namespace platform {

class HeldFd;

// Holds `folder` (a descriptor of the folder whose real path is `realPath`,
// no final separator) while it lives: a descriptor of its own is opened on the
// same folder, so the caller's may close, and a lock taken through the caller's
// is not kept by the hold. Holding one folder twice is counted; the copy goes with
// the last hold.
class FolderHold {
public:
    FolderHold() = default;
    FolderHold(const std::string& realPath, int folder);
    // Holds it under another name too, `name` (isPlainAbsolutePath), that leads
    // to it: a path under `name` is then reached from the descriptor, whatever
    // the name leads to since, and walks on as under `realPath`.
    FolderHold(const std::string& name, const std::string& realPath, int folder);
    ~FolderHold();
    FolderHold(FolderHold&& other) noexcept;
    FolderHold& operator=(FolderHold&& other) noexcept;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    bool held() const { return !m_path.empty(); }
    // The held descriptor (-1 when nothing is held), the name it is held under
    // and the real path the walk reached it as.
    int fd() const;
    const std::string& path() const { return m_path; }
    const std::string& realPath() const { return m_realPath; }

private:
    void letGo();
    std::string m_path;
    std::string m_realPath;
    std::shared_ptr<HeldFd> m_fd;
};

// Where a path lies in a held folder: `folder` is the held descriptor (an
// O_PATH one, for the *at calls), `folderPath` its real path and `name` the
// path's last name there, "." for the folder itself. No `folder` when the path's
// folder is not held.
struct HeldPlace {
    std::shared_ptr<const HeldFd> folder;
    std::string folderPath;
    std::string name;
    explicit operator bool() const { return folder != nullptr; }
};

// The held folder `path` (an absolute path without "." or ".." in it) lies
// directly in, or is; the last one held when a folder of that path was held twice.
HeldPlace heldPlaceOf(const std::string& path);

// The deepest held folder `path` lies in, at any depth, or is: `name` is the rest
// of the path below it ("." for the folder itself). What a walk starts from.
HeldPlace heldPlaceUnder(const std::string& path);

// Whether `path` may be held under its own name: absolute, and free of "." and
// ".." and empty names, so that no other spelling reaches the same name.
bool isPlainAbsolutePath(const std::string& path);

// A path as the *at calls take it: from the deepest held folder it lies in
// (`folder`, kept open by `keep`) and the rest of the path below it, else as
// given from the working folder (AT_FDCWD). A look by path (is it there, whose,
// may it be written) asks the held folder so, never what its name leads to now.
struct AtPath {
    std::shared_ptr<const HeldFd> keep;
    int folder = AT_FDCWD;
    std::string name;
    // The same place as one name a path call takes (getxattr has no *at form):
    // through /proc/self/fd for a held folder.
    std::string procName() const;
};
AtPath atPathOf(const std::string& path);

}
