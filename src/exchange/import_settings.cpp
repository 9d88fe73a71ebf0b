/*
 * Reads an organisation's import settings from the first row of its fixed-information table into
 * one plain value.
 */
#include "import_settings.h"

#include "registers/register_tables.h"
#include "store/table.h"

namespace exchange {

ImportSettings readImportSettings(const std::string& database)
{
    store::Table fix(database, registers::fixedInformationTable);
    fix.open();
    fix.first();
    if (fix.eof())
        return {};
    // Values are matched by position, so this order must follow the members of ImportSettings.
    return {fix.asString("OrgName"), fix.asString("Province"), fix.asFloat("VarLimit"), fix.asString("RegOption"),
            fix.asString("Measure")};
}

}
