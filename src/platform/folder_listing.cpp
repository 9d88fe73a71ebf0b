/*
 * Sorts a folder's entries into folders and regular files, asking the system about each name
 * through the held descriptor.
 */
#include "folder_listing.h"

#include "path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

ListedEntries listedEntries(const std::string& folder)
{
    ListedEntries listed;
    const Opened held = openFolder(folder);
    if (!held.ok())
        return listed;
    for (const std::string& name : heldFolderEntries(held.fd.get())) {
        struct stat st {};
        // Flag 0 follows links, so one leading nowhere fails here and is left out.
        if (::fstatat(held.fd.get(), name.c_str(), &st, 0) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            listed.folders.push_back(name);
        else if (S_ISREG(st.st_mode))
            listed.files.push_back(name);
    }
    return listed;
}

}
