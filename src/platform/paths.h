// Paths as the program builds them. Folders join with the native separator, and
// the fixed Windows paths the program knows ("c:\Tipes", drive A:) live under the
// base folder, one folder per drive letter, found without regard to case.
#pragma once
#include "ascii_case.h"

#include <string>
#include <vector>

namespace platform {

// "a" + separator + "b"; no doubled separator when "a" already ends in one, and
// "b" alone when "a" is empty. Never treats "b" as absolute.
std::string joinPath(const std::string& a, const std::string& b);

template <class... Rest>
std::string joinPath(const std::string& a, const std::string& b, const Rest&... rest)
{
    return joinPath(joinPath(a, b), rest...);
}

// The path with "." and `extension` added when its last name has none (no dot,
// or a dot ending it), as a typed name takes the save filter's: text only.
std::string withExtension(const std::string& path, const std::string& extension);

// The one spelling of a path: absolute, with links, "." and ".." resolved as far
// as the path exists, so two spellings of one file compare equal. The path as
// given when it cannot be read.
std::string canonicalPath(const std::string& path);

// True for "X:", "X:\..." and "X:/..." with X a letter.
bool isWindowsPath(const std::string& path);

// The folder standing for drive X: "<baseFolder>/drive_x".
std::string driveFolder(char letter, const std::string& baseFolder);

// "X:\rest" -> "<baseFolder>/drive_x/rest". Each part of the path is matched
// without regard to case against what is on disk; from the first part that
// matches nothing on, the parts stay as written; "." and ".." are folded away and
// never climb out of the drive folder. Any other path comes back unchanged.
std::string fixedPath(const std::string& windowsPath, const std::string& baseFolder);

// The entry of `folder` named `name` without regard to case (ASCII), as it is
// spelt on disk; the exact name when it exists, "" when nothing matches.
std::string findEntryNoCase(const std::string& folder, const std::string& name);

// `name` as one of `names` (a folder's entries) spells it: the exact name when it
// is there, else the first that differs only in ASCII case; "" when none does.
std::string spelledAs(const std::vector<std::string>& names, const std::string& name);

// `folder` joined with that entry as spelt on disk, or with `name` as given when
// nothing matches.
std::string pathNoCase(const std::string& folder, const std::string& name);

}
