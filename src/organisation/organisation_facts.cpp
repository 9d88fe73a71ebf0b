#include "organisation_facts.h"

#include "store/table.h"

namespace organisation {

std::string folderCaption(const std::string& organisationFolder)
{
    return organisationFolder.empty() ? noFolderCaption : organisationFolder;
}

std::string fixedOrganisationName(const std::string& database)
{
    store::Table fixList(database, "FixList");
    fixList.open();
    fixList.first();
    return fixList.hasRow() ? fixList.asString("OrgName") : std::string{};
}

}
