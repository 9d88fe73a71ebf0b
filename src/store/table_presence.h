// Whether a table's name leads to its file. Only a name that is not there at all
// is a missing table: a link whose target is gone (a stick not plugged in), a link
// that loops, or a folder in the table's place is a table that cannot be reached,
// and making a table there would hide or replace what the name leads to. A link,
// at the table's name or on the folders on the way, is followed only by the link
// rule (platform/link_rule.h), at every link of a chain, and a link at the table's
// name only to a table file of this program: nothing is ever made, emptied or
// replaced through any other link.
#pragma once
#include "platform/path_walk.h"

#include <optional>
#include <string>

namespace store {

// The file the name `path` leads to, for a table to be read, written or made
// there: `path` itself, or for a link the file its links end at (their canonical
// path, as walked); nothing when no entry of that name is there, or can be (a name too long
// for the file system). EngineError naming the table, where the name leads and
// the way out when the name is there but leads to no table file to use: a link
// whose target is missing or cannot be followed, a folder, anything but a file,
// a name the system will not look at; a link to a file that is not a table of
// this program (a text file, another program's database, a file this user may
// not read); a link on the way that the link rule refuses. Nothing is written here.
std::optional<std::string> tableFileAt(const std::string& path);
// As tableFileAt, with the file's real path as walked in every case: no link
// left in it, for SQLite to open with SQLITE_OPEN_NOFOLLOW. With `folder`, the
// folder the walk reached, held, for everything made beside the file.
std::optional<std::string> realTableFileAt(const std::string& path, platform::HeldFd* folder = nullptr);

// Whether a file is there under the name, itself or at the end of its links: a
// plain look that never throws. False for a name that leads to no file, which
// tableFileAt tells by name.
bool fileThere(const std::string& path) noexcept;

}
