#include "replacement_sweep.h"

#include "file_bytes.h"

#include "platform/folders.h"
#include "store/write_failures.h"

namespace testsupport {

namespace {

// "earlier", "new", or what else lies at the path.
std::string whatLies(const Replacement& replacement, const std::string& path)
{
    const std::string bytes = readBytes(path);
    if (bytes == replacement.earlier)
        return "earlier";
    if (replacement.compared(bytes) == replacement.compared(replacement.wanted))
        return "new";
    return "a file of " + std::to_string(bytes.size()) + " bytes";
}

// What one room came to: a letter, or what was wrong there.
std::string triedAt(SmallDisk& disk, const Replacement& replacement, std::uintmax_t room)
{
    const std::string path = (disk.folder() / replacement.name).string();
    disk.makeRoom();
    writeBytes(path, replacement.earlier);
    if (!disk.leaveFree(room))
        return "the disk has less room than that";
    const std::string told = replacement.save(path);
    disk.makeRoom();
    const std::string lies = whatLies(replacement, path);
    std::string wrong;
    const auto entries = platform::folderEntries(disk.folder().string());
    if (entries != std::vector<std::string>{replacement.name}) {
        wrong += "the folder holds";
        for (const std::string& entry : entries)
            wrong += " " + entry;
        wrong += "; ";
    }
    const std::string full = store::diskFullText(store::folderOfFile(path));
    if (lies == "earlier" && told.find(full) == std::string::npos)
        wrong += "the earlier file stayed and the user was told \"" + told + "\"; ";
    if (lies == "new" && !told.empty())
        wrong += "the new file is in place and the user was told \"" + told + "\"; ";
    if (lies != "earlier" && lies != "new")
        wrong += "under the name lies " + lies + " and the user was told \"" + told + "\"; ";
    if (!wrong.empty())
        return "\nwith " + std::to_string(room) + " bytes free: " + wrong;
    return lies == "earlier" ? "E" : "N";
}

}

SmallDiskRun sweepReplacement(std::uintmax_t diskSize, const Replacement& replacement)
{
    return onSmallDisk(diskSize, [&](SmallDisk& disk) {
        std::string account;
        const std::uintmax_t size = replacement.wanted.size(), page = 4096;
        const std::uintmax_t step = (size / 8 + page - 1) / page * page;
        for (std::uintmax_t room = 0; room <= size + 2 * step; room += step) {
            const std::string at = triedAt(disk, replacement, room);
            account += at;
            if (at.size() > 1)
                break;
        }
        return account;
    });
}

}
