// The one rule for a link on the way to a file: it is followed only where nobody
// but this user or root could have laid or renamed it, that is, the link is this
// user's or root's and the folder holding it may be written by nobody else (or is
// this user's or root's own sticky folder, where nobody else may rename it).
// Every link of a chain is judged, not only the first.
#pragma once
#include <optional>
#include <string>
#include <sys/stat.h>

namespace platform {

// Nothing when the link (its own lstat) held in the folder (the folder's stat)
// may be followed; else why not, as words that go after "The link <path> ",
// ending with the way out.
std::optional<std::string> linkRefusal(const struct stat& link, const struct stat& folder);

}
