#include "file_systems.h"

#include "file_bytes.h"
#include "ntfs_image.h"
#include "platform/folders.h"

#include <cstdlib>
#include <iostream>

namespace testsupport {

namespace {

// Why no NTFS image can be mounted here, or "". Asked once a process.
const std::string& ntfsRefusal()
{
    static const std::string refusal = [] {
        const NtfsImage probe(8 << 20);
        return probe.refusal();
    }();
    return refusal;
}

}

std::vector<FileSystemKind> fileSystemKinds()
{
    std::vector<FileSystemKind> kinds{
        {"tmpfs", true,
         [](const std::function<std::string(const std::filesystem::path&)>& work) {
             return onSmallDisk(32 << 20, [&](SmallDisk& disk) { return work(disk.folder()); });
         }},
    };
    if (!ntfsRefusal().empty() && !std::getenv("PAVORIN_REQUIRE_NTFS")) {
        std::cerr << "NTFS left out: no image can be mounted here: " << ntfsRefusal() << "\n";
        return kinds;
    }
    kinds.push_back({"NTFS", false, [](const std::function<std::string(const std::filesystem::path&)>& work) {
                         const NtfsImage image;
                         if (!image.mounted())
                             return SmallDiskRun{false, "no NTFS image can be mounted: " + image.refusal()};
                         return runInChild([&] { return work(image.folder()); });
                     }});
    return kinds;
}

std::string listed(const std::filesystem::path& folder)
{
    std::string names;
    for (const std::string& name : platform::folderEntries(folder.string()))
        names += " " + name;
    return names;
}

std::string notWholeUnder(const std::filesystem::path& path, const std::string& wanted, const std::string* earlier)
{
    if (!std::filesystem::exists(path))
        return "";
    const std::string lies = readBytes(path);
    if (lies == wanted || (earlier && lies == *earlier))
        return "";
    return " a file of " + std::to_string(lies.size()) + " bytes is under the name;";
}

std::string killedAt(int step, const std::string& wrong)
{
    return wrong.empty() ? wrong : "\nkilled at step " + std::to_string(step) + ":" + wrong;
}

}
