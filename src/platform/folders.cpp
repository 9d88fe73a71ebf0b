#include "folders.h"

#include "held_folders.h"
#include "path_walk.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// What is at `path`, from the held folder it lies in where there is one; 0 when nothing.
mode_t kindAt(const std::string& path, int follow)
{
    const AtPath at = atPathOf(path);
    struct stat st {};
    return ::fstatat(at.folder, at.name.c_str(), &st, follow) == 0 ? st.st_mode & S_IFMT : 0;
}

}

bool folderExists(const std::string& path)
{
    return !path.empty() && kindAt(path, 0) == S_IFDIR;
}

bool fileExists(const std::string& path)
{
    return !path.empty() && kindAt(path, 0) == S_IFREG;
}

bool entryExists(const std::string& path)
{
    return !path.empty() && kindAt(path, AT_SYMLINK_NOFOLLOW) != 0;
}

bool sameEntry(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string folderOf(const std::string& path)
{
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec)
        full = path;
    const fs::path folder = full.lexically_normal().parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::vector<std::string> folderEntries(const std::string& folder, std::string* refusal)
{
    // Through the walk: from the held folder it lies in, and never behind a link
    // the link rule refuses.
    const Opened listed = folder.empty() ? Opened{} : openFolder(folder);
    if (refusal)
        *refusal = listed.refusal;
    return listed.ok() ? heldFolderEntries(listed.fd.get()) : std::vector<std::string>{};
}

}
