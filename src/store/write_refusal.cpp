/*
 * Keeps one process-wide map from a folder's canonical path to the reason it is refused, and
 * throws WritesRefused with that reason when a check finds its folder there. Refusing, allowing
 * and checking must all build the key through platform::canonicalPath, or an entry would not be
 * found again.
 */
#include "write_refusal.h"

#include "errors.h"
#include "platform/paths.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace store {

namespace {

struct Refusals {
    std::map<std::string, std::string> folders;   // canonical folder -> why
    // Only goes up: refusing the same folder twice counts two, and allowWrites leaves it alone.
    std::size_t made = 0;
};

Refusals& refusals()
{
    static Refusals r;
    return r;
}

std::string folderKey(const std::string& folder)
{
    return platform::canonicalPath(folder.empty() ? std::string(".") : folder);
}

}

void refuseWrites(const std::string& folder, const std::string& why)
{
    refusals().folders[folderKey(folder)] = why;
    ++refusals().made;
}

void allowWrites(const std::string& folder)
{
    if (!refusals().folders.empty())
        refusals().folders.erase(folderKey(folder));
}

namespace {

void checkFolder(const std::string& key)
{
    const auto& folders = refusals().folders;
    const auto it = folders.find(key);
    if (it != folders.end())
        throw WritesRefused(it->second);
}

}

void checkWritesAllowed(const std::string& path)
{
    // For a file canonically at /data/club/a.db the key looked up is /data/club.
    if (!refusals().folders.empty())
        checkFolder(fs::path(platform::canonicalPath(path)).parent_path().string());
}

void checkFolderWritesAllowed(const std::string& folder)
{
    if (!refusals().folders.empty())
        checkFolder(folderKey(folder));
}

std::size_t writeRefusals()
{
    return refusals().made;
}

}
