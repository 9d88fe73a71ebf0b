#include "folders.h"

#include "new_file_mode.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

bool folderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool entryExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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

bool makeFolders(const std::string& path)
{
    // Each made one by one, so that each is shared as its folder asks.
    const fs::path full = fs::path(path).lexically_normal();
    fs::path above = full.has_filename() ? full.parent_path() : full.parent_path().parent_path();
    if (!above.empty() && above != full && !folderExists(above.string()))
        makeFolders(above.string());
    return makeFolder(path);
}

bool makeFolder(const std::string& path)
{
    std::error_code ec;
    // Its maker may always set its mode: a refusal would leave it as the umask made it.
    if (fs::create_directory(path, ec))
        static_cast<void>(shareNewEntry(path));
    return folderExists(path);
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

bool isReadOnly(const fs::path& path)
{
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    return !ec && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}

MoveOutcome moveEntry(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return MoveOutcome::Moved;
    if (isReadOnly(from))
        return MoveOutcome::ReadOnly;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing, ec);
    return ec ? MoveOutcome::Failed : MoveOutcome::Copied;
}

}
