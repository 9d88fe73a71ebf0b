// The way out of a refused change (change_refusal.h), worded once: a table's
// refusal, an organisation's opening and the base folder's start give the same
// way for the same place. Each way is a command that makes the place writable
// for this user, named with who may run it, or what else to do where no command
// of this desktop does it (a read-only disk, Windows' attribute on many files).
#pragma once
#include "change_refusal.h"

#include <string>
#include <sys/types.h>

namespace platform {

// What the way out of a file's own reason makes writable. A folder's reason's
// way always reaches the folder with everything in it.
enum class Reach {
    // The one file at the path.
    File,
    // Every table file of the path's folder, judged by the one at the path.
    Tables,
};

// A command that makes the place writable for this user. Empty `command` where
// none does (a read-only disk; Windows' attribute on every table).
struct WayIn {
    std::string command;   // as the shell runs it in `folder`, names quoted
    std::string folder;    // where it is run
    std::string words;     // in a message: "chmod -R u+w on the folder, as its owner"
    std::string who;       // "" where this user runs it, else "alice (its owner) or root can do it"
    uid_t runBy = 0;       // this user, else the place's owner (root can too)
    bool byThisUser = false;
};

// The way for `refusal` of the file at `path` and `reach` (no command for None).
// A folder's reason makes the folder writable with everything in it, so that no
// table marked with it is refused next. Judged by the place's owner, group and
// ACL against this process's ids and groups: its owner (or root) gives the owner
// write; a member of its group without an ACL the group; anyone else gets an ACL
// entry of their own (setfacl, the owner's or root's to run).
WayIn wayIn(ChangeRefusal refusal, const std::string& path, Reach reach);

// The way out as the rest of a sentence that starts "To write it, " and names
// the place already: what to do, with the command and who may run it, and no
// full stop. For a folder's or disk's reason, and for tables this user cannot
// make writable themselves, it ends ", or copy <copied> to" a place that takes
// writes, unless `copied` is empty; never for one file's own reason.
std::string wayOutText(ChangeRefusal refusal, const std::string& path, Reach reach, const std::string& copied);

// A folder's or disk's reason as the rest of a sentence about the place: "on a
// disk that is read-only (...)", "read-only for this user". "" for a file's reason.
std::string placeReasonText(ChangeRefusal refusal);

// A name as the shell takes it, quoted where it holds anything but plain letters.
std::string shellWord(const std::string& name);

}
