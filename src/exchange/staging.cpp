#include "staging.h"

#include "file_passing.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <filesystem>

namespace exchange {

namespace fs = std::filesystem;

std::string stagingFolder(const std::string& baseFolder)
{
    return platform::fixedPath(stagingWindowsPath, baseFolder);
}

std::optional<std::string> emptyFolderFiles(const std::string& folder)
{
    for (const std::string& name : platform::folderEntries(folder)) {
        const std::string path = platform::joinPath(folder, name);
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(path, ec)))
            continue;
        if (!fs::remove(path, ec) || ec)
            return "Cannot delete file " + path;
    }
    return std::nullopt;
}

std::optional<std::string> stageFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                                      const std::string& folder)
{
    if (!platform::makeFolders(folder))
        return "Cannot create folder " + folder;
    if (auto failure = emptyFolderFiles(folder))
        return failure;
    return passFiles(sourceFolder, names, folder);
}

}
