/*
 * Chooses between the two register importers by `kind` alone and returns the chosen one's outcome
 * unchanged, adding no checks of its own.
 */
#include "register_files.h"

#include "earlier_edition_import.h"
#include "register_import.h"

namespace exchange {

RegisterImportOutcome importRegisterFile(ImportKind kind, store::Table& source, const std::string& file,
                                         const ImportPlace& place)
{
    return isEarlierEdition(kind) ? importEarlierRegister(kind, source, file, place)
                                  : importRegister(kind, source, file, place);
}

}
