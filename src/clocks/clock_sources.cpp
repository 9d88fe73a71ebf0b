#include "clock_sources.h"

#include "platform/folders.h"
#include "platform/held_entries.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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
                                  const std::function<bool(const std::string&)>& accept, std::string* refusal)
{
    const std::string folder = platform::fixedPath(windowsFolder, baseFolder);
    std::vector<ClockFile> files;
    for (const std::string& name : platform::folderEntries(folder, refusal))
        if (accept(name))
            files.push_back({platform::joinPath(folder, name), name, shownIn(windowsFolder, name)});
    return files;
}

std::optional<ClockFile> fixedClockFile(const std::string& windowsPath, const std::string& baseFolder)
{
    const std::string path = platform::fixedPath(windowsPath, baseFolder);
    if (!platform::entryExists(path))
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
    // Opened once through the walk and read from that descriptor: a link on the
    // way that someone else could have laid is named, and nothing it leads to is read.
    const platform::Opened opened = platform::openFile(path, O_RDONLY);
    if (!opened.ok()) {
        if (opened.error == EPERM && !opened.refusal.empty())
            why = opened.refusal;
        else
            why = opened.refusal.empty() ? "it cannot be opened" : "it is not a file";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(opened.fd.get(), buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = "it cannot be read";
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

bool removeRegularFile(const std::string& path)
{
    // Removed by its name in its folder as the walk holds it: no link on the way
    // that someone else could have laid is followed, and a link at the name stays.
    const fs::path file(path);
    const platform::Walked folder = platform::walkTo((file.has_parent_path() ? file.parent_path().string() : ".") + "/");
    std::error_code error;
    return folder.ok() && platform::removeFileFrom(folder.folder.get(), file.filename().string(), error);
}

}
