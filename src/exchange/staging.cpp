#include "staging.h"

#include "file_passing.h"
#include "platform/folder_emptying.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/repair_files.h"

#include <sys/stat.h>

namespace exchange {

std::string stagingFolder(const std::string& baseFolder)
{
    return platform::sharedFolder(baseFolder);
}

std::optional<std::string> emptyFolderFiles(const std::string& folder)
{
    // The folder is reached by the walk and emptied as it is held: a link on the
    // way that someone else could have laid is refused before anything goes, and
    // nothing where it leads is touched.
    const platform::Opened held = platform::openFolder(folder);
    if (!held.ok())
        return platform::unreachedFolderText(folder, held);
    // A repair's copy may be the only one of a table's rows: it moves out of the
    // way, where no mail takes it for one of its files, and is never removed.
    if (auto failure = platform::moveEarlierRepairs(held.realPath))
        return failure;
    const auto left = platform::emptyHeldFolder(
        held, {[](const std::string&, const struct stat& entry) { return S_ISREG(entry.st_mode); }, {}, true});
    if (!left.empty())
        return "Cannot delete file " + platform::joinPath(folder, left.front());
    return std::nullopt;
}

std::optional<std::string> stageFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                                      const std::string& folder)
{
    std::string why;
    if (!platform::makeFoldersWalked(folder, &why))
        return "Cannot create folder " + folder + ": " + why;
    if (auto failure = emptyFolderFiles(folder))
        return failure;
    return passFiles(sourceFolder, names, folder);
}

}
