// The files written beside a final name under a name of their own. Each writer
// holds a lock on its file for as long as it lives, so that the leftover of a run
// that was killed is told from the file of a writer still at work, in this
// program or in another copy of it on the same folder.
#pragma once
#include <fcntl.h>
#include <string>

namespace platform {

// A name beside `finalPath` that no other writer, of this process or of another,
// is given: ".<name>.writing-<process>-<n>" in its folder.
std::string writingName(const std::string& finalPath);

enum class WritingHold {
    // The lock is taken: no cleaner removes the file while it is held.
    Held,
    // The file system takes no lock (no flock there): no cleaner can take one
    // either, so nothing removes the file; it is this writer's all the same.
    HeldWithoutLock,
    // Not this writer's: another holds the lock, or a cleaner took the name
    // between its making and the lock and removed it. Another name is tried.
    Lost,
};

// Takes the lock that marks the open file `fd` as being written; `name` is the
// writing name it was made under (empty for a file with no name), in the folder
// open as `folderFd`.
WritingHold holdAsWriting(int fd, const std::string& name, int folderFd = AT_FDCWD);

// Removes the writing file `name` (in the folder open as `folderFd`, or AT_FDCWD)
// that `fd` has open, emptied first: a full NTFS volume (ntfs-3g) may refuse to
// remove a file that still holds blocks. The file is emptied only through `fd`
// (when it was opened for writing). False when the name stays.
bool removeWritingFile(int folderFd, const char* name, int fd);

// Removes every file in the folder written under a writing name whose writer has
// ended (its lock free), and every one an earlier version left under
// ".<name>.writing-<process>" whose process is gone. A file whose writer lives is
// left; so is anything that is not a plain file, which is never opened. One pass
// over the folder's names; a missing folder has nothing to clear.
void clearEndedWrites(const std::string& folder);

// The folders whose names are all the program's own (an organisation's, and the
// folders in it; the table repair's "Repairs"): a file there that looks like a
// writing file is one. Anywhere else (a folder of the user's that a report or an
// export goes to) it may be the user's own.
void ownFolderNames(const std::string& folder);

// The sweep of one save to `name` in the folder held as `folderFd` (any
// descriptor of it, O_PATH too) whose path is `folderPath`: as clearEndedWrites
// in a folder whose names are the program's, elsewhere only the ended writes of
// that name. The folder is listed through the descriptor, never by its path.
void clearEndedWritesBeside(int folderFd, const std::string& folderPath, const std::string& name);

}
