/*
 * Removes the entries a caller's rule chooses from one folder and reports the names that stayed.
 * emptyFolder opens the folder once and passes the held descriptor to emptyHeldFolder, which looks
 * at and removes entries by name relative to it. A folder that cannot be opened is told as missing
 * or as a refusal, and then nothing is removed.
 */
#include "folder_emptying.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::vector<std::string> emptyHeldFolder(const Opened& held, const EmptyingRule& rule)
{
    std::vector<std::string> left;
    const int folder = held.fd.get();
    for (const std::string& name : heldFolderEntries(folder)) {
        struct stat entry {};
        if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(entry.st_mode))
            continue;
        if (!rule.goes(name, entry))
            continue;
        // ENOENT counts as gone only for the plain unlinkat; a rule's own remove answers for
        // itself.
        const bool gone = rule.remove ? rule.remove(folder, name)
                                      : ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
        if (gone)
            continue;
        left.push_back(name);
        if (rule.stopAtFirstLeft)
            break;
    }
    return left;
}

std::optional<std::string> unreachedFolderText(const std::string& folder, const Opened& held)
{
    if (held.ok() || (held.error == ENOENT && held.refusal.empty()))
        return std::nullopt;
    return nothingRemovedText(folder, held.why());
}

Emptied emptyFolder(const std::string& folder, const EmptyingRule& rule)
{
    Emptied out;
    const Opened held = openFolder(folder);
    if (!held.ok()) {
        out.refusal = unreachedFolderText(folder, held);
        out.missing = !out.refusal;
        return out;
    }
    out.realPath = held.realPath;
    out.left = emptyHeldFolder(held, rule);
    return out;
}

}
