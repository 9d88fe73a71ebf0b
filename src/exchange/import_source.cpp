/*
 * Opens the file picked for an import in one of two ways and checks where it lies and which fields
 * it has. A file of this edition is judged for links and then read through the copy; an earlier
 * one is opened through a newly registered dBASE alias. A failed registration comes back as a
 * result, while a table that cannot be opened comes out as an EngineError.
 */
#include "import_source.h"

#include "catalogue/race_file.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "race/sec_frac.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/foreign_table.h"
#include "store/table.h"

#include <fcntl.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace exchange {

SourceOpening openImportSource(store::Table& source, store::ForeignCopy& copy, const std::string& folder,
                               const std::string& fileName, ImportKind kind)
{
    // Both are closed before the edition is looked at, so neither path starts with the table or
    // copy of an earlier import.
    copy.close();
    source.close();
    if (!isEarlierEdition(kind)) {
        const std::string path = platform::pathNoCase(folder, fileName);
        // A link on the way that someone else could have laid takes nothing in:
        // it is named, and what it leads to is not read.
        if (const platform::Opened judged = platform::openFile(path, O_RDONLY); !judged.refusal.empty())
            throw store::EngineError(judged.refusal);
        copy.open(source, path);
        return SourceOpening::Opened;
    }
    // The alias may still stand for the folder of an earlier import, so it is dropped before being
    // added for this one.
    store::engine().deleteAlias(dbaseAlias);
    // Only the registration lies inside the try: an error from source.open() further down must
    // reach the caller as itself, not as AliasFailed.
    try {
        if (!platform::makeFoldersWalked(folder))
            return SourceOpening::AliasFailed;
        store::engine().addAlias(dbaseAlias, folder, store::Driver::Dbase);
    } catch (const store::EngineError&) {
        return SourceOpening::AliasFailed;
    }
    source.setDatabase(dbaseAlias);
    source.setTableName(fileName);
    source.open();
    return SourceOpening::Opened;
}

bool isOwnTableFile(const std::string& organisationFolder, const std::string& filePath)
{
    if (organisationFolder.empty())
        return false;
    // A bare file name has an empty parent and means the current folder, so "." is compared
    // instead; "data/Race1.db" gives "data".
    const fs::path parent = fs::path(filePath).parent_path();
    return platform::sameEntry(parent.empty() ? std::string(".") : parent.string(), organisationFolder);
}

std::string ownTableFileText(const std::string& fileName)
{
    return fileName + " is one of this organisation's own table files: import the file of the other organisation.";
}

std::optional<std::string> notRaceFileProblem(const store::Table& source, const std::string& fileName)
{
    // Only missing fields count, and the first one ends the check; extra fields in the file do no
    // harm.
    for (const auto& field : catalogue::raceFileDef("Race", race::Level::Club).fields)
        if (!source.hasField(field.name) && field.name != race::kSecFracField)
            return fileName + " is not a race file";
    return std::nullopt;
}

}
