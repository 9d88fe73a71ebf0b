// Opening the file picked for an import. A file of this edition is read from a
// private copy (store::ForeignCopy), never where it lies; an earlier-edition
// dBASE file through the alias `Basset`, registered afresh on its folder for each
// import. The open organisation's own table files are not taken.
#pragma once
#include "import_dispatch.h"

#include <optional>
#include <string>

namespace store {
class ForeignCopy;
class Table;
}

namespace exchange {

inline constexpr const char* dbaseAlias = "Basset";
inline constexpr const char* aliasErrorText = "Error creating Alias";

enum class SourceOpening { Opened, AliasFailed };

// Opens `folder`/`fileName` (the name matched without regard to case) into
// `source` (closed first); a file of this edition through `copy`, which holds the
// private copy until it is closed. EngineError when the file cannot be read as a
// table, or is reached through a link the rule refuses (path_walk.h, named);
// AliasFailed, nothing opened, when the alias cannot be registered.
SourceOpening openImportSource(store::Table& source, store::ForeignCopy& copy, const std::string& folder,
                               const std::string& fileName, ImportKind kind);

// True when the file lies in the open organisation's own folder (paths compared
// after links and "..": the same folder reached another way counts).
bool isOwnTableFile(const std::string& organisationFolder, const std::string& filePath);
std::string ownTableFileText(const std::string& fileName);

// A file taken as a race file of this edition must have the race file's fields
// (`SecFrac` may be absent): "<name> is not a race file" otherwise.
std::optional<std::string> notRaceFileProblem(const store::Table& source, const std::string& fileName);

}
