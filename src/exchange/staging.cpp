#include "staging.h"

#include "file_passing.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/repair_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (!held.ok()) {
        if (held.error == ENOENT && held.refusal.empty())
            return std::nullopt;
        return platform::nothingRemovedText(folder, held.why());
    }
    // A repair's copy may be the only one of a table's rows: it moves out of the
    // way, where no mail takes it for one of its files, and is never removed.
    if (auto failure = platform::moveEarlierRepairs(held.realPath))
        return failure;
    for (const std::string& name : platform::heldFolderEntries(held.fd.get())) {
        struct stat entry {};
        if (::fstatat(held.fd.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode))
            continue;
        if (::unlinkat(held.fd.get(), name.c_str(), 0) != 0 && errno != ENOENT)
            return "Cannot delete file " + platform::joinPath(folder, name);
    }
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
