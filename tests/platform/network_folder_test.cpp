// Telling a network file system from a local one: by statfs' type, and for FUSE
// by the mount's own type, found by the folder's device in the mount table.
#include "platform/network_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkFolder, FileSystemTypesAreToldApart)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        const char* mountType;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"NFS", 0x6969, "nfs4", "NFS"},
        {"a Windows share", 0xFF534D42, "cifs", "SMB/CIFS"},
        {"a Windows share over SMB2", 0xFE534D42, "smb3", "SMB/CIFS"},
        {"a virtual machine's host folder", 0x01021997, "9p", "9P"},
        {"ext4", 0xEF53, "ext4", std::nullopt},
        {"tmpfs", 0x01021994, "tmpfs", std::nullopt},
        {"sshfs", 0x65735546, "fuse.sshfs", "sshfs"},
        {"a local FUSE file system", 0x65735546, "fuse.ntfs-3g", std::nullopt},
        {"FUSE with no mount type found", 0x65735546, "", std::nullopt},
        {"a mount type alone decides nothing", 0xEF53, "fuse.sshfs", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::networkFileSystem(c.type, c.mountType), c.want);
    }
}

TEST(NetworkFolder, TheMountTypeIsFoundByTheDevice)
{
    // Optional fields before the "-", and a mount point with an escaped blank.
    const std::string mountInfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "61 22 0:52 / /home/secretary/club\\040files rw,nosuid shared:30 master:2 - fuse.sshfs secretary@loft: rw\n"
        "70 22 0:60 / /mnt/share rw - cifs //nas/share rw\n";
    EXPECT_EQ(platform::mountTypeOf(mountInfo, 0, 52), "fuse.sshfs");
    EXPECT_EQ(platform::mountTypeOf(mountInfo, 8, 1), "ext4");
    EXPECT_EQ(platform::mountTypeOf(mountInfo, 0, 5), "");
}

TEST(NetworkFolder, ATestsOwnFolderIsLocalAndAMissingOneCannotBeTold)
{
    testsupport::TempFolder base;
    EXPECT_EQ(platform::folderNetworkFileSystem(base.str()), std::nullopt);
    EXPECT_EQ(platform::folderNetworkFileSystem((base / "missing").string()), std::nullopt);
}

}
