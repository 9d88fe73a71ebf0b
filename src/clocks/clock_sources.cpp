#include "clock_sources.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace clocks {

namespace {

std::string shownIn(std::string windowsFolder, const std::string& name)
{
    if (!windowsFolder.empty() && windowsFolder.back() != '\\' && windowsFolder.back() != ':')
        windowsFolder += '\\';
    return windowsFolder + name;
}

}

std::vector<ClockFile> clockFiles(const std::string& windowsFolder, const std::string& baseFolder,
                                  const std::function<bool(const std::string&)>& accept)
{
    const std::string folder = platform::fixedPath(windowsFolder, baseFolder);
    std::vector<ClockFile> files;
    for (const std::string& name : platform::folderEntries(folder))
        if (accept(name))
            files.push_back({platform::joinPath(folder, name), name, shownIn(windowsFolder, name)});
    return files;
}

std::optional<ClockFile> fixedClockFile(const std::string& windowsPath, const std::string& baseFolder)
{
    const std::string path = platform::fixedPath(windowsPath, baseFolder);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return std::nullopt;
    return ClockFile{path, fs::path(path).filename().string(), windowsPath};
}

std::optional<ClockFile> baseFolderFile(const std::string& name, const std::string& baseFolder)
{
    const std::string found = platform::findEntryNoCase(baseFolder, name);
    if (found.empty())
        return std::nullopt;
    return ClockFile{platform::joinPath(baseFolder, found), found, found};
}

std::optional<std::string> readClockFile(const std::string& path, std::string& why)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "it is not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be opened";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool removeRegularFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return false;
    return fs::remove(path, ec) && !ec;
}

}
