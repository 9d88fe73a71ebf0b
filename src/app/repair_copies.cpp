#include "repair_copies.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "store/write_failures.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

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

void noteRepairStarted(const std::string& savedPath, const std::string& tablePath)
{
    if (const std::error_code ec = platform::writeRepairNote(savedPath, fs::absolute(tablePath).string())) {
        const std::string note = platform::repairNotePath(savedPath);
        store::throwFileWriteFailure(note, ec, "Cannot create file " + note);
    }
}

void noteRepairEnded(const std::string& savedPath)
{
    std::error_code ec;
    fs::remove(platform::repairNotePath(savedPath), ec);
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
        store::copyTableFileAside(savedPath, aside);
        if (!sameBytes(savedPath, aside))
            throw store::EngineError("The copy of " + savedPath + " beside the table differs from it.\nTable: "
                                     + tablePath);
        store::replaceTableFile(aside, tablePath);
    } catch (...) {
        store::deleteTableFile(aside, false);
        throw;
    }
}

namespace {

// The repair the note at `note` tells of, when it is one of a table of `folder`
// (of `onlyTable` alone, when given), its copy put back where it can be. None
// when the note is of another table, or of a repair whose copy has gone already.
std::optional<UnfinishedRepair> recoverRepair(const std::string& note, const fs::path& folder,
                                              const std::string& onlyTable)
{
    const std::string copy = platform::copyOfNote(note);
    if (copy.empty())
        return std::nullopt;
    std::error_code ec;
    const std::string target = platform::readRepairNote(note);
    const fs::path table = fs::weakly_canonical(fs::path(target), ec);
    if (target.empty() || table.parent_path() != folder)
        return std::nullopt;
    if (!onlyTable.empty() && table != fs::weakly_canonical(fs::absolute(onlyTable, ec), ec))
        return std::nullopt;
    if (!platform::fileExists(copy)) {
        // The copy went after a repair that did finish: only the note was left.
        noteRepairEnded(copy);
        return std::nullopt;
    }
    UnfinishedRepair repair;
    repair.tablePath = table.string();
    repair.copyPath = copy;
    try {
        putCopyBack(repair.copyPath, repair.tablePath);
        repair.putBack = true;
        repair.rows = countRows(repair.tablePath);
        noteRepairEnded(repair.copyPath);
        store::deleteTableFile(repair.copyPath, false);
        // What the killed repair had begun to write from the copy.
        store::deleteTableFile(platform::readableCopyPath(repair.copyPath), false);
        store::deleteTableFile(platform::rewrittenTablePath(repair.tablePath), false);
    } catch (const std::exception& error) {
        repair.error = error.what();
        repair.rows = countRows(repair.copyPath);
    }
    return repair;
}

}

std::vector<UnfinishedRepair> recoverUnfinishedRepairs(const std::string& sharedFolder, const std::string& tableFolder,
                                                       const std::string& onlyTable)
{
    // What an earlier run left in the shared folder moves in with the rest; what
    // cannot move is put back from where it is.
    platform::moveEarlierRepairs(sharedFolder);
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(tableFolder, ec), ec);
    std::vector<UnfinishedRepair> found;
    for (const std::string& notes : {platform::repairsFolderIn(sharedFolder), sharedFolder})
        for (const auto& name : platform::folderEntries(notes))
            if (auto repair = recoverRepair(platform::joinPath(notes, name), folder, onlyTable))
                found.push_back(std::move(*repair));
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
