/*
 * Makes the file systems that saves are tested on and judges what a killed save leaves behind. A
 * sweep starts in killedAtEachStepOf, which lays the folder, has the work killed step by step and
 * gives each kill to afterKill. The checks pass text along: an empty string means all is well, and
 * each fault adds a piece that begins with a space and ends with a semicolon, so pieces join as
 * they come. killedAt puts the step in front only when there is something to tell.
 */
#include "file_systems.h"

#include "file_bytes.h"
#include "killed_run.h"
#include "ntfs_image.h"
#include "platform/ended_writes.h"
#include "platform/folders.h"

#include <algorithm>

namespace testsupport {

namespace {

// Why no NTFS image can be mounted here, or "". Asked once a process.
const std::string& ntfsRefusal()
{
    // The probe is gone once the lambda returns; only its text is kept for later calls.
    static const std::string refusal = [] {
        const NtfsImage probe(8 << 20);
        return probe.refusal();
    }();
    return refusal;
}

const FileSystemKind tmpfs{"tmpfs", true, true,
                           [](const std::function<std::string(const std::filesystem::path&)>& work) {
                               return onSmallDisk(32 << 20, [&](SmallDisk& disk) { return work(disk.folder()); });
                           }};

const FileSystemKind ntfs{"NTFS", false, false,
                          [](const std::function<std::string(const std::filesystem::path&)>& work) {
                              // Held here, outside the child, so that the image outlasts the work
                              // done in it.
                              const NtfsImage image;
                              if (!image.mounted())
                                  return SmallDiskRun{false, "no NTFS image can be mounted: " + image.refusal()};
                              return runInChild([&] { return work(image.folder()); });
                          }};

std::string namesText(std::vector<std::string> names)
{
    // Sorted so that lists with the same names give the same text, in whatever order they were
    // gathered.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += " " + name;
    return text;
}

}

const FileSystemKind& fileSystemKind(FileSystem fileSystem)
{
    return fileSystem == FileSystem::Tmpfs ? tmpfs : ntfs;
}

const std::string& fileSystemRefusal(FileSystem fileSystem)
{
    return fileSystem == FileSystem::Tmpfs ? smallDiskRefusal() : ntfsRefusal();
}

const char* fileSystemRequirement(FileSystem fileSystem)
{
    return fileSystem == FileSystem::Tmpfs ? "PAVORIN_REQUIRE_TMPFS" : "PAVORIN_REQUIRE_NTFS";
}

std::string fileSystemCaseName(const ::testing::TestParamInfo<FileSystem>& info)
{
    return fileSystemKind(info.param).name;
}

void PrintTo(FileSystem fileSystem, std::ostream* out)
{
    *out << fileSystemKind(fileSystem).name;
}

std::string listed(const std::filesystem::path& folder)
{
    return namesText(platform::folderEntries(folder.string()));
}

std::string holdsOtherThan(const std::filesystem::path& folder, const std::string& only)
{
    const std::string holds = listed(folder);
    return holds == only ? "" : " the folder holds" + holds + ";";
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

std::string afterKill(const FileSystemKind& kind, int step, const KillCheck& check)
{
    std::string wrong = notWholeUnder(check.path, check.wanted, check.earlier);
    // The name under path is expected only if the kill left a file there; its bytes were judged
    // above.
    std::vector<std::string> names = check.alsoThere;
    if (std::filesystem::exists(check.path))
        names.push_back(check.path.filename().string());
    // Nothing of a save with no name may be seen beside it at any step.
    if (kind.hasUnnamedFiles && listed(check.folder) != namesText(names))
        wrong += " right after the kill the folder holds" + listed(check.folder) + ";";
    platform::ownFolderNames(check.folder.string());
    // This write may change what the kill left, so the look at the folder above has to come first.
    if (const std::string told = check.nextWrite(); !told.empty())
        wrong += " the next write failed: " + told + ";";
    // Expected whether or not the write succeeded, so a failed write that left no file is told
    // twice: in its own words and by the listing.
    names.push_back(check.nextName);
    if (listed(check.folder) != namesText(names))
        wrong += " the folder holds" + listed(check.folder) + ";";
    return killedAt(step, wrong);
}

std::string killedAtEachStepOf(const FileSystemKind& kind, const KillCheck& check, const std::function<void()>& work)
{
    // Takes away only path and nextName; the files in alsoThere are not laid again and must
    // outlast every kill.
    const auto layEarlier = [&] {
        std::filesystem::remove(check.path);
        std::filesystem::remove(check.folder / check.nextName);
        if (check.earlier)
            writeBytes(check.path, *check.earlier);
    };
    layEarlier();
    return killedAtEachStep(work, [&](int step) {
        // The account is taken before the folder is laid afresh, which would wipe out what the
        // kill left.
        const std::string account = afterKill(kind, step, check);
        layEarlier();
        return account;
    });
}

}
