#include "staging.h"

#include "file_passing.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/repair_files.h"

#include <filesystem>

namespace exchange {

namespace fs = std::filesystem;

std::string stagingFolder(const std::string& baseFolder)
{
    return platform::sharedFolder(baseFolder);
}

std::optional<std::string> emptyFolderFiles(const std::string& folder)
{
    // A repair's copy may be the only one of a table's rows: it moves out of the
    // way, where no mail takes it for one of its files, and is never removed.
    if (auto failure = platform::moveEarlierRepairs(folder))
        return failure;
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
