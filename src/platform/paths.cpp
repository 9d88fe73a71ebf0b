/*
 * Joins and rewrites paths as text, and maps "X:" paths onto per-drive folders under a base
 * folder. fixedPath picks the drive folder, folds the rest into parts and looks each up through
 * findEntryNoCase, which lists one folder and leaves the choice to spelledAs. The disk is asked
 * afresh on each lookup, so a result holds only as long as the entries keep their names.
 */
#include "paths.h"
#include "ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr char separator = static_cast<char>(fs::path::preferred_separator);

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::vector<std::string> splitParts(const std::string& rest)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : rest) {
        if (isSeparator(c)) {
            // Leading, doubled and trailing separators make no part: "\a\\b\" gives a, b.
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// "." and ".." folded away as Windows does: ".." at the root of a drive stays at
// the root, so a mapped path never leaves its drive folder.
std::vector<std::string> foldedParts(const std::string& rest)
{
    std::vector<std::string> parts;
    for (auto& part : splitParts(rest)) {
        if (part == ".")
            continue;
        // From "\a\..\..\b": a is added, then taken off, the second ".." finds nothing to take,
        // and b alone is left.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

}

std::string withExtension(const std::string& path, const std::string& extension)
{
    const auto slash = path.find_last_of(separator);
    // Only the last name is searched, so a dot in a folder's name does not count: "/a.b/table"
    // with "db" gives "/a.b/table.db".
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot + 1 == name.size())
        return path + '.' + extension;
    return path;
}

std::string joinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (a.back() == separator)
        return a + b;
    return a + separator + b;
}

std::string canonicalPath(const std::string& path)
{
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

bool isWindowsPath(const std::string& path)
{
    // The length is tested before path[2] is read. "c:x", which Windows takes from the drive's
    // current folder, is not accepted.
    return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':'
        && (path.size() == 2 || isSeparator(path[2]));
}

std::string driveFolder(char letter, const std::string& baseFolder)
{
    const std::string wanted = std::string("drive_") + asciiLower(letter);
    const std::string found = findEntryNoCase(baseFolder, wanted);
    return joinPath(baseFolder, found.empty() ? wanted : found);
}

std::string fixedPath(const std::string& windowsPath, const std::string& baseFolder)
{
    if (!isWindowsPath(windowsPath))
        return windowsPath;
    std::string path = driveFolder(windowsPath[0], baseFolder);
    bool matching = true;
    for (const auto& part : foldedParts(windowsPath.substr(2))) {
        std::string onDisk;
        // After one miss the path names nothing on disk, so no lower part is looked up: with only
        // "Tipes" there, "c:\TIPES\New\X" ends in "Tipes/New/X".
        if (matching) {
            onDisk = findEntryNoCase(path, part);
            matching = !onDisk.empty();
        }
        path = joinPath(path, matching ? onDisk : part);
    }
    return path;
}

std::string pathNoCase(const std::string& folder, const std::string& name)
{
    const std::string found = findEntryNoCase(folder, name);
    return joinPath(folder, found.empty() ? name : found);
}

std::string findEntryNoCase(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    if (name == "." || name == "..")
        return name;
    // exists follows links, so a link whose target is gone fails here and is found by the listing
    // below.
    if (fs::exists(fs::path(folder) / name, ec))
        return name;
    std::vector<std::string> names;
    // An error ends the listing without a throw; a folder that cannot be read gives no names,
    // hence "".
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return spelledAs(names, name);
}

std::string spelledAs(const std::vector<std::string>& names, const std::string& name)
{
    if (std::ranges::find(names, name) != names.end())
        return name;
    const auto other = std::ranges::find_if(names, [&](const std::string& entry) { return sameNoCase(entry, name); });
    return other != names.end() ? *other : std::string();
}

}
