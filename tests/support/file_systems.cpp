#include "file_systems.h"

namespace testsupport {

std::vector<FileSystemKind> fileSystemKinds()
{
    return {
        {"tmpfs",
         [](const std::function<std::string(const std::filesystem::path&)>& work) {
             return onSmallDisk(32 << 20, [&](SmallDisk& disk) { return work(disk.folder()); });
         }},
    };
}

}
