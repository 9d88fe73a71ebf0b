/*
 * Runs the catalogue's creation pass for whichever organisation is open at the call, reading level
 * and country from the shared values each time.
 */
#include "TFilesRegister.h"

#include "organisation/organisation_opening.h"
#include "catalogue/catalogue.h"
#include "catalogue/organisation_alias.h"
#include "store/errors.h"
#include "ui/shared_values.h"

TFilesRegister::TFilesRegister(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilesRegister"));
    setWindowTitle(QStringLiteral("FilesRegister"));
}

void TFilesRegister::FormClick()
{
    const auto& shared = ui::shared();
    const ui::LevelInfo* level = shared.level();
    // Thrown before any table is made, so an unknown level leaves the folder untouched by this
    // pass.
    if (!level)
        throw store::EngineError("Unknown organisation level \"" + shared.organisationLevel + "\"");
    catalogue::createCatalogueTables(catalogue::organisationAlias, {level->level, shared.countryIndex, 0});
}
