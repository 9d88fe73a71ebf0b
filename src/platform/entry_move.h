// Moving one entry from a held folder into another held folder, under the same
// name as the older layout's conversion needs, or under a free name a caller
// picked: by its name in each folder, never over an entry already there, and
// never through a link inside what is moved. A rename comes first; where the
// system refuses it, the conversion makes a copy that leaves the original in place.
#pragma once
#include <string>
#include <system_error>

namespace platform {

enum class MoveOutcome {
    Moved,      // renamed into place
    Copied,     // the rename was refused; a copy is in place and the original stays
    ReadOnly,   // the rename was refused and the entry is read-only: nothing done
    Taken,      // the new folder already holds an entry of that name: nothing done
    Failed,     // neither rename nor copy worked; nothing of a copy is left behind
};

// Moves the entry `name` of the open folder `from` into the open folder `to`
// (descriptors from openFolder). A link is moved or copied as a link, never
// what it leads to; a folder is copied entry by entry the same way; a pipe,
// socket or device is not copied (Failed).
MoveOutcome moveEntryAt(int from, int to, const std::string& name);

// Renames the entry `name` of the open folder `from` to `newName` in the open
// folder `to`, never over an entry there (RENAME_NOREPLACE; where the file
// system knows no such rename, a file or link is linked under the new name and
// unlinked under the old, a folder refused with EXDEV). `error` set when it
// stays: EEXIST when `to` holds `newName` already.
void renameNoReplaceAt(int from, const std::string& name, int to, const std::string& newName,
                       std::error_code& error);

}
