#include "organisation_facts.h"

#include "store/table.h"

namespace organisation {

std::string folderCaption(const std::string& organisationFolder)
{
    return organisationFolder.empty() ? noFolderCaption : organisationFolder;
}

namespace {

std::string fixedText(const std::string& database, const char* field)
{
    store::Table fixList(database, "FixList");
    fixList.open();
    fixList.first();
    return fixList.hasRow() ? fixList.asString(field) : std::string{};
}

}

std::string fixedOrganisationName(const std::string& database) { return fixedText(database, "OrgName"); }

std::string raceSecretaryName(const std::string& database) { return fixedText(database, "RaceSec"); }

}
