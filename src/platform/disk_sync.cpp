#include "disk_sync.h"

#include "path_walk.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool syncToDisk(const std::string& path)
{
    // Walked to, and opened as a file or a folder only: nothing waits on a pipe
    // or goes through a link laid at the name.
    const Walked walked = walkTo(path);
    if (!walked.ok()) {
        errno = walked.error;
        return false;
    }
    const Opened opened = openRegularAt(walked.folder.get(), walked.realPath, walked.name, O_RDONLY, 0,
                                        AlsoTaken::Folders);
    if (!opened.ok()) {
        errno = opened.error;
        return false;
    }
    return ::fsync(opened.fd.get()) == 0;
}

}
