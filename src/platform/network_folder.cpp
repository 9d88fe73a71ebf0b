#include "network_folder.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// Shared-disk cluster file systems: several computers, one set of files, and
// the same trouble with shared memory. Their numbers are not in linux/magic.h.
constexpr std::uint32_t kGfs2Magic = 0x01161970;
constexpr std::uint32_t kLustreMagic = 0x0BD00BD0;

constexpr std::array<std::pair<std::uint32_t, const char*>, 13> kNetworkTypes{{
    {NFS_SUPER_MAGIC, "NFS"},
    {SMB_SUPER_MAGIC, "SMB/CIFS"},
    {CIFS_SUPER_MAGIC, "SMB/CIFS"},
    {SMB2_SUPER_MAGIC, "SMB/CIFS"},
    {AFS_SUPER_MAGIC, "AFS"},
    {AFS_FS_MAGIC, "AFS"},
    {CODA_SUPER_MAGIC, "Coda"},
    {NCP_SUPER_MAGIC, "NCP"},
    {V9FS_MAGIC, "9P"},
    {CEPH_SUPER_MAGIC, "Ceph"},
    {OCFS2_SUPER_MAGIC, "OCFS2"},
    {kGfs2Magic, "GFS2"},
    {kLustreMagic, "Lustre"},
}};

// FUSE file systems that reach another computer, by the name after "fuse.".
constexpr std::array<const char*, 10> kNetworkFuse{"sshfs",     "rclone",   "s3fs",  "gcsfuse",    "glusterfs",
                                                   "curlftpfs", "smbnetfs", "davfs", "gvfsd-fuse", "ceph-fuse"};

}

std::optional<std::string> networkFileSystem(std::uint32_t type, std::string_view mountType)
{
    for (const auto& [magic, name] : kNetworkTypes)
        if (type == magic)
            return name;
    if (type != FUSE_SUPER_MAGIC)
        return std::nullopt;
    constexpr std::string_view fuse = "fuse.";
    if (mountType.substr(0, fuse.size()) != fuse)
        return std::nullopt;
    const std::string_view kind = mountType.substr(fuse.size());
    for (const char* known : kNetworkFuse)
        if (kind == known)
            return std::string(kind);
    return std::nullopt;
}

std::string mountTypeOf(std::string_view mountInfo, unsigned major, unsigned minor)
{
    // A line: id, parent, major:minor, root, mount point, options, optional
    // fields, "-", then the type. Paths have their blanks escaped, so fields split on blanks.
    const std::string device = std::to_string(major) + ":" + std::to_string(minor);
    std::istringstream lines{std::string(mountInfo)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        fields >> field >> field >> field;
        if (field != device)
            continue;
        while (fields >> field && field != "-") {
        }
        std::string type;
        if (fields >> type)
            return type;
    }
    return {};
}

std::optional<std::string> folderNetworkFileSystem(const std::string& folder)
{
    struct statfs on {};
    if (::statfs(folder.c_str(), &on) != 0)
        return std::nullopt;
    const auto type = static_cast<std::uint32_t>(on.f_type);
    std::string mountType;
    struct stat st {};
    if (type == FUSE_SUPER_MAGIC && ::stat(folder.c_str(), &st) == 0) {
        std::ifstream file("/proc/self/mountinfo");
        const std::string mountInfo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        mountType = mountTypeOf(mountInfo, major(st.st_dev), minor(st.st_dev));
    }
    return networkFileSystem(type, mountType);
}

}
