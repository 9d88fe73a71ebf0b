#include "repair_copies.h"

#include "platform/disk_sync.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr const char* kNoteSuffix = ".repairing";

std::string notePath(const std::string& savedPath)
{
    return savedPath + kNoteSuffix;
}

std::optional<std::int64_t> countRows(const std::string& path)
{
    try {
        const fs::path file(path);
        store::Table table(file.parent_path().string(), file.filename().string());
        table.open();
        return table.recordCount();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}

std::string repairStagingFolder(const std::string& baseFolder)
{
    return platform::fixedPath("c:\\APavorin", baseFolder);
}

std::string freeCopyPath(const std::string& stagingFolder, const std::string& table)
{
    std::string path = platform::joinPath(stagingFolder, table + ".db");
    for (int n = 2; platform::entryExists(path) || platform::entryExists(notePath(path)); ++n)
        path = platform::joinPath(stagingFolder, table + "-" + std::to_string(n) + ".db");
    return path;
}

void noteRepairStarted(const std::string& savedPath, const std::string& tablePath)
{
    const std::string note = notePath(savedPath);
    const std::string fresh = note + "-new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << fs::absolute(tablePath).string() << "\n";
        if (!out.flush())
            throw store::EngineError("Cannot create file " + note);
    }
    platform::syncToDisk(fresh);
    std::error_code ec;
    fs::rename(fresh, note, ec);
    if (ec)
        throw store::EngineError("Cannot create file " + note + ": " + ec.message());
    platform::syncToDisk(fs::path(note).parent_path().string());
}

void noteRepairEnded(const std::string& savedPath)
{
    std::error_code ec;
    fs::remove(notePath(savedPath), ec);
}

bool sameBytes(const std::string& a, const std::string& b)
{
    std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
    if (!left || !right)
        return false;
    char x[8192], y[8192];
    for (;;) {
        left.read(x, sizeof x);
        right.read(y, sizeof y);
        if (left.gcount() != right.gcount() || !std::equal(x, x + left.gcount(), y))
            return false;
        if (left.gcount() == 0)
            return true;
    }
}

void putCopyBack(const std::string& savedPath, const std::string& tablePath)
{
    const fs::path table(tablePath);
    const std::string aside = (table.parent_path() / ("." + table.filename().string() + ".put-back")).string();
    store::deleteTableFile(aside, false);
    try {
        store::copyTableFile(savedPath, aside);
        if (!sameBytes(savedPath, aside))
            throw store::EngineError("The copy of " + savedPath + " beside the table differs from it.\nTable: "
                                     + tablePath);
        store::replaceTableFile(aside, tablePath);
    } catch (...) {
        store::deleteTableFile(aside, false);
        throw;
    }
}

std::vector<UnfinishedRepair> recoverUnfinishedRepairs(const std::string& stagingFolder, const std::string& tableFolder,
                                                       const std::string& onlyTable)
{
    std::vector<UnfinishedRepair> found;
    const std::string suffix = kNoteSuffix;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(tableFolder, ec), ec);
    for (const auto& name : platform::folderEntries(stagingFolder)) {
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string note = platform::joinPath(stagingFolder, name);
        std::ifstream in(note, std::ios::binary);
        std::string target;
        std::getline(in, target);
        const fs::path table = fs::weakly_canonical(fs::path(target), ec);
        if (target.empty() || table.parent_path() != folder)
            continue;
        if (!onlyTable.empty() && table != fs::weakly_canonical(fs::absolute(onlyTable, ec), ec))
            continue;
        UnfinishedRepair repair;
        repair.tablePath = table.string();
        repair.copyPath = note.substr(0, note.size() - suffix.size());
        if (!platform::fileExists(repair.copyPath)) {
            // The copy went after a repair that did finish: only the note was left.
            noteRepairEnded(repair.copyPath);
            continue;
        }
        try {
            putCopyBack(repair.copyPath, repair.tablePath);
            repair.putBack = true;
            repair.rows = countRows(repair.tablePath);
            noteRepairEnded(repair.copyPath);
            store::deleteTableFile(repair.copyPath, false);
        } catch (const std::exception& error) {
            repair.error = error.what();
            repair.rows = countRows(repair.copyPath);
        }
        found.push_back(repair);
    }
    return found;
}

std::string unfinishedRepairText(const UnfinishedRepair& repair)
{
    const std::string rows = repair.rows ? std::to_string(*repair.rows) + " rows" : "rows that cannot be counted";
    if (repair.putBack)
        return "A repair of the table " + repair.tablePath + " did not finish. The table was put back as it was "
               "before the repair from its saved copy (" + rows + ").";
    return "A repair of the table " + repair.tablePath + " did not finish, and its saved copy (" + rows
        + ") could not be put back: " + repair.error + "\n\nThe saved copy is kept as " + repair.copyPath + ".";
}

}
