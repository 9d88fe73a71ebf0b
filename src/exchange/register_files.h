// The register imports of both editions behind one call: the dispatch hands the
// open source over here for every register kind.
#pragma once
#include "import_dispatch.h"
#include "import_rows.h"

namespace exchange {

// `kind` is a register kind (isRegisterImport); `file` names the file in messages.
RegisterImportOutcome importRegisterFile(ImportKind kind, store::Table& source, const std::string& file,
                                         const ImportPlace& place);

}
