// Whether a folder lies on a file system reached over a network. Every table file
// keeps its write-ahead log's index in memory shared through a mapped file, which
// programs on two computers never share, and locks over a network are not to be
// relied on: tables there could lose or damage rows, so the program keeps off them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name of the network file system that statfs' f_type `type` stands for
// ("NFS", "SMB/CIFS", "9P"...). A FUSE file system says nothing by its f_type, so
// its mount type decides ("fuse.sshfs" gives "sshfs"). Nothing for a local one,
// and for a FUSE one not known to reach over a network.
std::optional<std::string> networkFileSystem(std::uint32_t type, std::string_view mountType);

// The mount type ("ext4", "fuse.sshfs") of the mount of device major:minor in the
// text of /proc/self/mountinfo; "" when no line has it.
std::string mountTypeOf(std::string_view mountInfo, unsigned major, unsigned minor);

// The network file system `folder` lies on; nothing when it is local, and when it
// cannot be told (a folder that is not there).
std::optional<std::string> folderNetworkFileSystem(const std::string& folder);

}
