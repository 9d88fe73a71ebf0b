// The files written beside a final name under a name of their own. Each writer
// holds a lock on its file for as long as it lives, so that the leftover of a run
// that was killed is told from the file of a writer still at work, in this
// program or in another copy of it on the same folder.
#pragma once
#include <string>

namespace platform {

// A name beside `finalPath` that no other writer, of this process or of another,
// is given: ".<name>.writing-<process>-<n>" in its folder.
std::string writingName(const std::string& finalPath);

// Takes the lock that marks the open file `fd` as being written; `name` is the
// writing name it was made under (empty for a file with no name). False when
// another holds the lock, or when the name no longer names the file: a cleaner
// took it between its making and the lock, and removed it.
bool holdAsWriting(int fd, const std::string& name);

// Removes every file in the folder written under a writing name whose writer has
// ended (its lock free), and every one an earlier version left under
// ".<name>.writing-<process>" whose process is gone. A file whose writer lives is left; so is anything that
// is not a plain file. One pass over the folder's names; a missing folder has
// nothing to clear.
void clearEndedWrites(const std::string& folder);

}
