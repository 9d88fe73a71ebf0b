// A table file reached through the walk once for a connection of its own. The
// folder the walk reached is held while it lives, so SQLite takes the file and
// its side files from that folder (sqlite_opens.h) whatever its path leads to
// by then; once a descriptor of the file is judged, SQLite's open of it must
// find that very file. Internal to the store.
#pragma once
#include "platform/held_folders.h"
#include "platform/held_fd.h"
#include "sqlite_opens.h"

#include <memory>
#include <optional>
#include <string>

namespace store {

class ReachedFile {
public:
    // The file the name `path` leads to, walked as realTableFileAt walks it
    // (table_presence.h), with the folder reached held; none when no entry of
    // that name is there. EngineError naming the table, where the name leads
    // and the way out, when it leads to no table file to use.
    static std::optional<ReachedFile> reach(const std::string& path);

    // The file's path as walked, no link left in it: SQLite and the store's own
    // calls name the file by it, and are led to the held folder.
    const std::string& realPath() const { return m_realPath; }
    // From now until this goes, SQLite opening realPath() on this thread must
    // find the file `fd` is open on, or the open is refused (takeOpenRefusal).
    void expect(int fd);
    // The hold, for an owner whose connection outlives this object.
    platform::FolderHold releaseHold() { return std::move(m_folder); }

private:
    ReachedFile(std::string realPath, platform::FolderHold folder);
    std::string m_realPath;
    platform::FolderHold m_folder;
    std::unique_ptr<ExpectedFile> m_expected;
};

// Holds the folder of the file at `real` (its path as walked) from `folder`, the
// descriptor the walk reached it with: SQLite's files and the store's beside it
// are reached from there while the hold lives.
platform::FolderHold holdFolderOf(const std::string& real, const platform::HeldFd& folder);

}
