// The folders the program holds open while it works in them: a folder's real
// path, as a walk reached it, is tied to a descriptor of that folder taken in the
// walk. A name under such a folder is reached from the descriptor with the *at
// calls, never by its path string, so a folder swapped for a link or another
// folder after the walk leads nowhere else. SQLite's own files (sqlite_opens.h)
// and every walk (path_walk.h) that starts in a held folder go this way.
#pragma once
#include <memory>
#include <string>

namespace platform {

class HeldFd;

// Holds `folder` (a descriptor of the folder whose real path is `realPath`,
// no final separator) while it lives: a copy of the descriptor is kept, so the
// caller's may close. Holding one folder twice is counted; the copy goes with
// the last hold.
class FolderHold {
public:
    FolderHold() = default;
    FolderHold(const std::string& realPath, int folder);
    ~FolderHold();
    FolderHold(FolderHold&& other) noexcept;
    FolderHold& operator=(FolderHold&& other) noexcept;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    bool held() const { return !m_path.empty(); }

private:
    void letGo();
    std::string m_path;
    std::shared_ptr<HeldFd> m_fd;
};

// Where a path lies in a held folder: `folder` is the held descriptor (an
// O_PATH one, for the *at calls) and `name` the path's last name there, "." for
// the folder itself. No `folder` when the path's folder is not held.
struct HeldPlace {
    std::shared_ptr<const HeldFd> folder;
    std::string folderPath;
    std::string name;
    explicit operator bool() const { return folder != nullptr; }
};

// The held folder `path` (an absolute path without "." or ".." in it) lies
// directly in, or is; the last one held when a folder of that path was held twice.
HeldPlace heldPlaceOf(const std::string& path);

}
