#include "table_repair.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/catalogue_files_data.h"
#include "catalogue/race_file.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "race/sec_frac.h"
#include "repair_copies.h"
#include "store/engine.h"
#include "store/file_placing.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/table_salvage.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

namespace {

std::string folderOf(const std::string& database)
{
    return store::engine().hasAlias(database) ? store::engine().aliasFolder(database) : database;
}

// The table's name, a dot and any extension, in any letter case: the data file
// and whatever lies beside it, but for a log the store set aside and told the
// user it keeps. A file that will not go is passed over; when the data file
// stays (another program has it open), so does all beside it.
void deleteTableFiles(const std::string& folder, const std::string& table, const std::string& dataFile)
{
    if (!store::deleteTableFile(dataFile, false) && platform::fileExists(dataFile))
        return;
    const std::string stem = table + ".";
    for (const auto& name : platform::folderEntries(folder)) {
        const std::string path = platform::joinPath(folder, name);
        if (name.size() > stem.size() && platform::sameNoCase(name.substr(0, stem.size()), stem)
            && platform::fileExists(path) && !store::isSetAsideFile(name))
            store::deleteTableFile(path, false);
    }
}

bool isRegistered(const std::string& database, const std::string& table)
{
    store::Table filesData(database, catalogue::kFilesDataTable);
    if (!filesData.exists())
        return false;
    filesData.open();
    return !catalogue::registeredLayout(filesData, table).empty();
}

bool isRace(const std::string& database, const std::string& table)
{
    store::Table races(database, "RaceMap1");
    if (!races.exists())
        return false;
    races.setIndexFieldNames("RaceName");
    races.open();
    return races.findKey({table});
}

RepairKind kindAfterPass(const std::string& database, const std::string& table)
{
    const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry(table);
    if (entry && entry->rule == catalogue::CreateRule::Scratch)
        return RepairKind::Scratch;
    const bool made = store::Table(database, table).exists();
    if (made && isRegistered(database, table))
        return RepairKind::Catalogue;
    if (isRace(database, table))
        return RepairKind::RaceFile;
    return made ? RepairKind::Catalogue : RepairKind::OwnLayout;
}

// Every row of the readable copy into the target, by the fields both have, as
// one unit. The saved rows take the place of the default rows the creation pass
// wrote: the copy holds those the table had, and both together would clash.
// Text fields take the saved value as text, so a date or a number reads as it
// is shown; an empty value stays empty whatever the field's type.
void copyRows(store::Table& saved, const store::TableDef& layout, store::Table& target)
{
    saved.open();
    target.open();
    struct Shared {
        std::string name;
        bool asText;
    };
    std::vector<Shared> fields;
    for (const auto& field : target.definition().fields)
        if (layout.fieldIndex(field.name) >= 0)
            fields.push_back({field.name, field.type == store::FieldType::String});

    store::Transaction unit(target);
    target.emptyTable();
    for (saved.first(); !saved.eof(); saved.next()) {
        target.append();
        for (const auto& field : fields) {
            if (field.asText)
                target.setString(field.name, saved.asString(field.name));
            else
                target.setValue(field.name, saved.value(field.name));
        }
        // A race file of the layout before `SecFrac` kept it in `NationalNom`.
        race::carrySecFracOver(saved, target);
        target.post();
    }
    unit.commit();
}

// The rows are taken out of the saved copy into a sound file first: whatever of
// the copy is damaged, that file gives every row it still holds, and the copy's
// own count tells whether that is all of them. The table is then written whole
// beside its place and renamed into it.
store::Salvage restoreRows(const RepairPlace& place, const std::string& table, RepairKind kind,
                           const std::string& savedPath)
{
    const std::filesystem::path readableFile(platform::readableCopyPath(savedPath));
    const std::filesystem::path writtenFile(platform::rewrittenTablePath(platform::joinPath(folderOf(place.database), table + ".db")));
    store::Table readable(readableFile.parent_path().string(), readableFile.stem().string());
    store::Table written(writtenFile.parent_path().string(), writtenFile.stem().string());
    const std::string readablePath = readable.filePath();
    const std::string writtenPath = written.filePath();
    struct Cleanup {
        const std::string& readable;
        const std::string& written;
        ~Cleanup()
        {
            store::deleteTableFile(readable, false);
            store::deleteTableFile(written, false);
        }
    } cleanup{readablePath, writtenPath};

    const store::Salvage salvage = store::salvageTable(savedPath, readablePath);
    store::Table target(place.database, table);
    store::TableDef layout = salvage.layout;
    if (kind == RepairKind::RaceFile) {
        layout = catalogue::raceFileDef(table, place.level);
    } else if (kind == RepairKind::Catalogue) {
        target.open();
        layout = target.definition();
        target.close();
    }
    written.createTable(layout);
    copyRows(readable, salvage.layout, written);
    readable.close();
    written.close();
    store::replaceTableFile(writtenPath, target.filePath());
    return salvage;
}

// The original file goes back where it was, so a failed repair loses nothing and
// a second one saves the same rows again. False when even that fails.
bool putBack(const RepairPlace& place, const std::string& table, const std::string& savedPath)
{
    try {
        putCopyBack(savedPath, store::Table(place.database, table).filePath());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}

std::string repairTableName(const std::string& fileName)
{
    return fileName.size() > 3 ? fileName.substr(0, fileName.size() - 3) : std::string();
}

RepairOutcome repairTable(const RepairPlace& place, const std::string& fileName,
                          const std::function<void()>& creationPass)
{
    RepairOutcome outcome;
    const std::string folder = folderOf(place.database);
    const std::string source = platform::joinPath(folder, fileName);
    std::string table = repairTableName(fileName);
    const auto cannotOpen = [&] {
        outcome.status = RepairOutcome::Status::CannotOpen;
        outcome.path = source;
        return outcome;
    };
    // Only a file of the organisation's own folder: the tables made again below
    // are that folder's.
    if (table.empty() || fileName.find_first_of("/\\") != std::string::npos)
        return cannotOpen();
    if (const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry(table))
        table = entry->name();
    outcome.table = table;

    // The copies live apart from the files the e-mail hand-off stages and empties.
    const std::string copies = platform::repairsFolderIn(place.sharedFolder);
    // Made through the walk: no copy of a table goes through a link someone else
    // could have laid on the way.
    if (std::string why; !platform::makeFoldersWalked(copies, &why)) {
        outcome.status = RepairOutcome::Status::CopyFailed;
        outcome.path = copies;
        outcome.error = "Cannot create folder " + copies + ": " + why;
        return outcome;
    }
    platform::makeRepairsFolder(copies);
    // A repair of this table that did not finish left its only whole copy aside:
    // that goes back first, or nothing else happens. It goes back even when the
    // table's file is missing: the killed repair may have deleted it already.
    for (auto& unfinished : recoverUnfinishedRepairs(place.sharedFolder, folder, source)) {
        const bool back = unfinished.putBack;
        outcome.unfinished.push_back(std::move(unfinished));
        if (!back) {
            outcome.status = RepairOutcome::Status::Unfinished;
            return outcome;
        }
    }
    if (!platform::fileExists(source))
        return cannotOpen();
    // The repair deletes the table and makes it anew: one that may not be changed
    // is told by name before anything is copied or written.
    try {
        store::refuseRemoval(source);
        store::refusePlacing(source);
    } catch (const store::EngineError& error) {
        outcome.status = RepairOutcome::Status::CopyFailed;
        outcome.path = source;
        outcome.error = error.what();
        return outcome;
    }
    // Each repair's copy has a name of its own: an earlier one is never written over.
    const std::string savedPath = platform::freeCopyPath(copies, table + ".db");
    outcome.path = savedPath;
    try {
        store::copyTableFileAside(source, savedPath);
        if (!sameBytes(source, savedPath))
            throw store::EngineError("The saved copy " + savedPath + " differs from the table's file " + source + ".");
        noteRepairStarted(savedPath, source);
    } catch (const store::EngineError& error) {
        store::deleteTableFile(savedPath, false);
        outcome.status = RepairOutcome::Status::CopyFailed;
        outcome.error = error.what();
        return outcome;
    }

    try {
        deleteTableFiles(folder, table, source);
        creationPass();
        outcome.kind = kindAfterPass(place.database, table);
        // A scratch table is what the creation pass has just made it: every opening
        // empties it anyway, whatever layout a window had given it since.
        if (outcome.kind != RepairKind::Scratch) {
            const store::Salvage salvage = restoreRows(place, table, outcome.kind, savedPath);
            outcome.rowsRead = salvage.rowsRead;
            outcome.rowsHeld = salvage.rowsHeld;
            outcome.copyKept = !salvage.complete();
        }
    } catch (const std::exception& error) {
        outcome.status = RepairOutcome::Status::Failed;
        outcome.error = error.what();
        outcome.putBack = putBack(place, table, savedPath);
        if (outcome.putBack)
            noteRepairEnded(savedPath);
        return outcome;
    }

    noteRepairEnded(savedPath);
    // The saved copy goes only when every row it holds was read back: else it is
    // the only trace of the rows the repair could not read.
    if (!outcome.copyKept)
        store::deleteTableFile(savedPath, false);
    return outcome;
}

}
