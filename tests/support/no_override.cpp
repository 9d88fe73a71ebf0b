/*
 * Changes the process's capabilities through the raw capget and capset system calls. One path
 * clears every set, then proves the loss with a trial write to a file of its own; the other lowers
 * just CAP_FOWNER's effective bit while an object lives. Both address the calling thread, as pid 0
 * means.
 */
#include "no_override.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Whether a file of the process's own with no write permission refuses a write.
std::string probeReadOnly()
{
    char path[] = "/tmp/pavorin-read-only-XXXXXX";
    const int made = ::mkstemp(path);
    if (made < 0)
        return {};   // nowhere to look: the test itself will tell
    ::close(made);
    ::chmod(path, 0444);
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    // Kept at once, since the close and unlink below may overwrite errno.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    ::unlink(path);
    if (fd >= 0)
        return "a read-only file still takes writes without capabilities";
    return error == EACCES ? std::string() : std::string("a read-only file refused a write with ") + std::strerror(error);
}

}

std::string giveUpFileOverride()
{
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    // All zero, so the permitted set is emptied too and no later capset can raise a capability
    // again.
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capset, &header, none) != 0)
        return std::string("capset: ") + std::strerror(errno);
    return probeReadOnly();
}

namespace {

bool setOwnerOverride(bool on)
{
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, caps) != 0)
        return false;
    // CAP_FOWNER is 3: word 0, bit 3, mask 8.
    const unsigned bit = 1u << (CAP_FOWNER % 32);
    auto& effective = caps[CAP_FOWNER / 32].effective;
    // False also when the bit already stands as asked, so m_held stays false and the destructor
    // raises nothing that was not lowered here. The permitted set is left alone, which lets the
    // bit be raised again.
    if (((effective & bit) != 0) == on)
        return false;
    effective = on ? effective | bit : effective & ~bit;
    return ::syscall(SYS_capset, &header, caps) == 0;
}

}

OwnerOverrideHeldBack::OwnerOverrideHeldBack() : m_held(setOwnerOverride(false)) {}

OwnerOverrideHeldBack::~OwnerOverrideHeldBack()
{
    if (m_held)
        setOwnerOverride(true);
}

}
