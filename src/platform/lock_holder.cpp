#include "lock_holder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// The process holding a lock of `kind` on the inode `st` names, as one reading of
// /proc/locks lists it, in lines such as "3: FLOCK  ADVISORY  WRITE 4711 00:2f:1234
// 0 EOF": a waiter's line ("3: -> FLOCK ...") holds nothing; the device's numbers
// are hexadecimal.
std::optional<pid_t> listedHolder(const struct stat& st, const std::string& kind)
{
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, type, advisory, access, file;
        long pid = 0;
        if (!(fields >> number >> type) || type != kind || !(fields >> advisory >> access >> pid >> file) || pid <= 0)
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        char colon1 = 0, colon2 = 0;
        std::istringstream device(file);
        if (!(device >> std::hex >> major >> colon1 >> minor >> colon2 >> std::dec >> inode))
            continue;
        if (major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && inode == st.st_ino)
            return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

// The system hands /proc/locks out a page per read and finds its place again by
// count, so a line can slip past a reading while other processes take and drop
// locks ahead of it. A lock held all along is listed in nearly every reading: one
// missed is looked for again. One that is really gone, or held in another pid
// namespace, costs the refusal these readings, a few milliseconds.
constexpr int kReadings = 20;

std::optional<pid_t> holdingProcess(const struct stat& st, const std::string& kind)
{
    for (int reading = 0; reading < kReadings; ++reading)
        if (const std::optional<pid_t> pid = listedHolder(st, kind))
            return pid;
    return std::nullopt;
}

}

std::optional<uid_t> lockHoldersUser(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    const std::optional<pid_t> pid = holdingProcess(st, "FLOCK");
    if (!pid)
        return std::nullopt;
    // The status's "Uid:" line, real user first; the owner of the /proc entry
    // may be root's for a process that changed its user.
    std::ifstream status("/proc/" + std::to_string(*pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Uid:")) {
            std::istringstream ids(line.substr(4));
            unsigned long uid = 0;
            if (ids >> uid)
                return static_cast<uid_t>(uid);
        }
    return std::nullopt;
}

}
