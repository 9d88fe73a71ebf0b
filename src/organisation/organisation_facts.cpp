/*
 * Reads single facts about an organisation from its database, opening a local table afresh for
 * each question. The names and the velocity rule come from the first row of `FixList` through
 * `fromFixList`, while `onlyShown` asks another table how it could be opened.
 */
#include "organisation_facts.h"

#include "catalogue/catalogue_files_data.h"
#include "store/table.h"

namespace organisation {

std::string folderCaption(const std::string& organisationFolder)
{
    return organisationFolder.empty() ? noFolderCaption : organisationFolder;
}

namespace {

// What `read` takes from `FixList`'s first row; empty when the table has none.
template <class T, class Read>
T fromFixList(const std::string& database, Read read)
{
    store::Table fixList(database, "FixList");
    fixList.open();
    fixList.first();
    // Without a row the caller gets `T{}`: an empty string for the names, a default-built rule for
    // the velocity.
    return fixList.hasRow() ? read(fixList) : T{};
}

std::string fixedText(const std::string& database, const char* field)
{
    return fromFixList<std::string>(database, [field](const store::Table& row) { return row.asString(field); });
}

}

std::string fixedOrganisationName(const std::string& database) { return fixedText(database, "OrgName"); }

std::string raceSecretaryName(const std::string& database) { return fixedText(database, "RaceSec"); }

race::VelocityRule velocityRule(const std::string& database)
{
    return fromFixList<race::VelocityRule>(database, [](const store::Table& row) {
        return race::VelocityRule{row.asFloat("VarLimit"), row.asString("Measure")};
    });
}

bool onlyShown(const std::string& database)
{
    store::Table filesData(database, catalogue::kFilesDataTable);
    // A missing table answers false without an attempt to open it.
    if (!filesData.exists())
        return false;
    filesData.open();
    return filesData.onlyRead();
}

}
