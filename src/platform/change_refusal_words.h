// Every refused change worded once: why (change_refusal.h) and the way out, as a
// table's refusal, an organisation's opening, the base folder's start and a file
// saved whole say it, and who holds a folder another copy of the program has
// claimed. Each way is a command that makes the place writable for this user,
// named with who may run it, or what else to do where no command of this
// desktop does it (a read-only disk, Windows' attribute on many files).
#pragma once
#include "change_refusal.h"

#include <optional>
#include <string>
#include <system_error>
#include <sys/types.h>

namespace platform {

// What the way out of a refusal makes writable.
enum class Reach {
    // The one file at the path; a folder's reason's way makes the folder writable
    // with everything in it, so that no table marked with it is refused next.
    File,
    // Every table file of the path's folder, judged by the one at the path; a
    // folder's reason's way as for File.
    Tables,
    // A file saved whole at the path: a folder's reason's way makes the folder
    // alone writable, leaving the user's other files in it as they are.
    SavedFile,
};

// A command that makes the place writable for this user. Empty `command` where
// none does (a read-only disk; Windows' attribute on every table).
struct WayOut {
    std::string command;   // as the shell runs it in `folder`, names quoted
    std::string folder;    // where it is run
    std::string words;     // in a message: "chmod -R u+w on the folder, as its owner"
    std::string who;       // "" where this user runs it, else "alice (its owner) or root can do it"
    uid_t runBy = 0;       // this user, else the place's owner (root can too)
    bool byThisUser = false;
};

// The way for `refusal` of the file at `path` and `reach` (no command for None).
// Judged by the place's owner, group and ACL against this process's ids and
// groups: its owner (or root) gives the owner write; a member of its group
// without an ACL the group; anyone else gets an ACL entry of their own
// (setfacl, the owner's or root's to run).
WayOut wayOut(ChangeRefusal refusal, const std::string& path, Reach reach);

// The way out as the rest of a sentence that starts "To write it, " and names
// the place already: what to do, with the command and who may run it, and no
// full stop. For a folder's or disk's reason, and for tables this user cannot
// make writable themselves, it ends ", or copy <copied> to" a place that takes
// writes, unless `copied` is empty; never for one file's own reason. Windows'
// attribute on one file ends with the command on a line of its own.
std::string wayOutText(ChangeRefusal refusal, const std::string& path, Reach reach, const std::string& copied);

// Why, as the words after "is" or "are" about what the reason is about (the file
// for a file's reason, the folder for a folder's, either for the disk's):
// "marked read-only", "not writable for this user (its permissions leave them
// out)", "on a disk that is read-only (mounted read-only or write-protected)".
// "" for None.
std::string reasonText(ChangeRefusal refusal);

// What a refusal of a change to the file at `path` says, whole.
struct RefusalWords {
    std::string named;     // the sentence's subject, naming the file: "The table /a/Members.db"
    std::string outcome;   // "nothing was written to it"
    std::string lead;      // before the way out: "To write it, "
    Reach reach = Reach::File;
    std::string copied;    // as wayOutText takes it
    std::string after;     // a last sentence, "" for none
};
// "<named> is <reason>" (for a folder's reason "<named> is in the folder <f>,
// which is <reason>"), then ": <outcome>.", the way out after `lead`, and `after`
// (on a line of its own after a command that ends a line). "" for None.
std::string refusedChangeText(ChangeRefusal refusal, const std::string& path, const RefusalWords& words);

// What a save of the file at `path` (whole_file_write.h) refused before it wrote
// anything for `ec` tells: which file, why, that it was not replaced, and the way
// out or who can save it; a read-only disk (EROFS) as its reason, a link on the
// way to its folder in the walk's own words (Walked::why). "" for any other error.
std::string saveRefusalText(const std::string& path, const std::error_code& ec);

// What an open of the program's own file at `path` that the system refused for
// `error` (errno) tells: which file, the system's words, that nothing was read
// or written in it, and what to do.
std::string cannotOpenText(const std::string& path, int error);

// Who can do what this user may not, to end a sentence after ": ":
// "alice (<whose>) or root", or "root" where root owns it.
std::string ownerOrRootText(uid_t owner, const std::string& whose);
// The same for the owner of the file at `path` as it lies now ("root" when it cannot be told).
std::string ownerOrRootText(const std::string& path, const std::string& whose);

// "The folder <folder> is in use by another copy of the program", and ", started
// by <user>" where the system tells whose (lock_holder.h); no full stop.
std::string inUseText(const std::string& folder, std::optional<uid_t> holder);

// A name as the shell takes it, quoted where it holds anything but plain letters.
std::string shellWord(const std::string& name);

}
