#include "file_system_calls.h"

#include "disk_fault_counter.h"
#include "platform/disk_sync.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace store {

void renamePath(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return;
    }
    fs::rename(from, to, ec);
}

bool syncPath(const std::string& path)
{
    if (diskOperationFails()) {
        errno = ENOSPC;
        return false;
    }
    return platform::syncToDisk(path);
}

bool createNewFolder(const fs::path& folder, std::error_code& ec)
{
    if (diskOperationFails()) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        return false;
    }
    return fs::create_directory(folder, ec);
}

}
