// The one rule for a program the program starts: it runs only where nobody but
// this user or root could have put it or changed it, that is, the file itself
// is this user's or root's and writable by nobody else, and so is every folder
// it lies in up to the root (a sticky folder of this user's or root's counts as
// nobody else's, as for a link: nobody else may rename an entry in it). Every
// link on the way, at every link of a chain, is judged by the link rule. The
// file is opened once and judged by its descriptor, and that descriptor is what
// runs, so a name swapped after the look starts nothing else.
#pragma once
#include "path_walk.h"

#include <string>

namespace platform {

struct ProgramFile {
    HeldFd fd;              // the item as opened (O_PATH), when it is there
    bool program = false;   // a regular file with an execute bit, judged and taken
    bool missing = false;   // nothing at the path, or a folder on the way missing
    std::string refusal;    // which file and why it is not started, with the way out
};

// Opens the item at `path` through the walk. A regular file with an execute bit
// is judged by the rule: `program` when taken, else `refusal` set (and no
// descriptor). Anything else (a document, a folder) comes back open, neither
// program nor refused.
ProgramFile openProgramFile(const std::string& path);

}
