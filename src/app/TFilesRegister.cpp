#include "TFilesRegister.h"

#include "organisation_opening.h"
#include "store/catalogue.h"
#include "ui/shared_values.h"

TFilesRegister::TFilesRegister(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilesRegister"));
    setWindowTitle(QStringLiteral("FilesRegister"));
}

void TFilesRegister::FormClick()
{
    const auto& shared = ui::shared();
    store::createCatalogueTables(app::organisationAlias, {shared.organisationLevel, shared.countryIndex, 0});
}
