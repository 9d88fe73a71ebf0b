#include "repair_files.h"

#include "disk_sync.h"
#include "ended_writes.h"
#include "whole_file_write.h"
#include "folders.h"
#include "path_walk.h"
#include "paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view noteSuffix = ".repairing";
constexpr const char* repairsFolderName = "Repairs";

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

}

std::string sharedFolder(const std::string& baseFolder) { return fixedPath(sharedFolderPath, baseFolder); }

std::string repairsFolderIn(const std::string& sharedFolder) { return pathNoCase(sharedFolder, repairsFolderName); }

bool makeRepairsFolder(const std::string& repairs)
{
    const bool made = makeFoldersWalked(repairs);
    ownFolderNames(repairs);
    return made;
}

std::string readableCopyPath(const std::string& copyPath)
{
    const fs::path copy(copyPath);
    return (copy.parent_path() / ("." + copy.stem().string() + "-read.db")).string();
}

std::string rewrittenTablePath(const std::string& tablePath)
{
    const fs::path table(tablePath);
    return (table.parent_path() / ("." + table.stem().string() + "-repaired.db")).string();
}

std::string repairNotePath(const std::string& copyPath) { return copyPath + std::string(noteSuffix); }

std::string copyOfNote(const std::string& notePath)
{
    const std::string name = fs::path(notePath).filename().string();
    if (name.size() <= noteSuffix.size() || !name.ends_with(noteSuffix))
        return {};
    return notePath.substr(0, notePath.size() - noteSuffix.size());
}

std::error_code writeRepairNote(const std::string& copyPath, const std::string& tablePath)
{
    return writeWholeFile(repairNotePath(copyPath), tablePath + "\n");
}

std::string readRepairNote(const std::string& notePath)
{
    std::ifstream in(notePath, std::ios::binary);
    std::string target;
    std::getline(in, target);
    return target;
}

std::string freeCopyPath(const std::string& folder, const std::string& fileName)
{
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), extension = name.extension().string();
    std::string path = joinPath(folder, fileName);
    for (int n = 2; entryExists(path) || entryExists(repairNotePath(path)); ++n)
        path = joinPath(folder, stem + "-" + std::to_string(n) + extension);
    return path;
}

std::optional<std::string> moveEarlierRepairs(const std::string& sharedFolder)
{
    const std::string repairs = repairsFolderIn(sharedFolder);
    for (const std::string& name : folderEntries(sharedFolder)) {
        const std::string note = joinPath(sharedFolder, name);
        const std::string copy = copyOfNote(note);
        if (copy.empty() || !isRegularFile(note))
            continue;
        const std::string moved = freeCopyPath(repairs, fs::path(copy).filename().string());
        if (!makeRepairsFolder(repairs) || writeRepairNote(moved, readRepairNote(note)))
            return "Cannot move file " + note;
        std::error_code ec;
        // A note whose copy is gone moves all the same: the next opening drops it.
        if (entryExists(copy)) {
            renameEntry(copy, moved, ec);
            if (ec) {
                removeEntry(repairNotePath(moved), ec);
                return "Cannot move file " + copy;
            }
            syncToDisk(repairs);
        }
        if (!removeEntry(note, ec) || ec)
            return "Cannot move file " + note;
        syncToDisk(sharedFolder);
    }
    return std::nullopt;
}

}
