// Whether a table's name leads to its file. Only a name that is not there at all
// is a missing table: a link whose target is gone (a stick not plugged in), a link
// that loops, or a folder in the table's place is a table that cannot be reached,
// and making a table there would hide or replace what the name leads to.
#pragma once
#include <optional>
#include <string>

namespace store {

// The file the name `path` leads to: `path` itself, or for a link the file its
// links end at (their canonical path); nothing when no entry of that name is
// there, or can be (a name too long for the file system). EngineError naming
// the table, why and the way out when the name is there but leads to no file: a
// link whose target is missing or cannot be followed, a folder, anything but a
// file, or a name the system will not look at.
std::optional<std::string> tableFileAt(const std::string& path);

}
