/*
 * Keeps a registry table of organisation names for each level and makes the organisations'
 * folders. `addOrganisation` ties the steps together: `organisationFolder` checks the name and
 * builds the path, the folders are made, then the registry is opened and searched before a row is
 * appended. The functions that test whether a registry exists first unbind the table passed in, so
 * one object can serve several registries.
 */
#include "level_registry.h"

#include "organisation_name.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "store/bound_table.h"

#include <stdexcept>

namespace organisation {

// The name is the only field and also the unique primary key, so a registry cannot list the same
// name twice. It has room for 30 characters.
store::TableDef levelRegistryLayout()
{
    store::TableDef def;
    def.fields = {{"OrgName", store::FieldType::String, 30}};
    store::IndexDef primary;
    primary.fields = "OrgName";
    primary.primary = true;
    primary.unique = true;
    def.indexes = {primary};
    return def;
}

void createMissingRegistries(store::Table& work, const std::string& baseFolder)
{
    store::closeAndUnbind(work);
    work.setDatabase(baseFolder);
    for (const auto& level : race::levels) {
        work.setTableName(level.registry);
        if (!work.exists())
            work.createTable(levelRegistryLayout());
    }
    store::closeAndUnbind(work);
}

void openRegistry(store::Table& table, const std::string& baseFolder, race::Level level)
{
    store::openBound(table, baseFolder, race::names(level).registry);
}

bool openRegistryIfThere(store::Table& table, const std::string& baseFolder, race::Level level)
{
    store::closeAndUnbind(table);
    table.setDatabase(baseFolder);
    table.setTableName(race::names(level).registry);
    if (table.exists()) {
        openRegistry(table, baseFolder, level);
        return true;
    }
    // Undoes the binding that was made only for the test, so the caller does not keep a table
    // pointing at a registry that is not there.
    store::closeAndUnbind(table);
    return false;
}

std::vector<std::string> registryNames(store::Table& registry)
{
    std::vector<std::string> names;
    for (registry.first(); !registry.eof(); registry.next())
        names.push_back(registry.asString("OrgName"));
    return names;
}

std::string organisationFolder(const std::string& baseFolder, race::Level level, const std::string& name)
{
    if (const auto problem = listedNameProblem(QString::fromStdString(name)))
        throw std::invalid_argument(problem->toStdString());
    return platform::joinPath(baseFolder, race::names(level).folder, name);
}

Addition addOrganisation(store::Table& registry, const std::string& baseFolder, race::Level level,
                         const std::string& name)
{
    // Throws for an unusable name before any folder is made or the registry is opened.
    const std::string folder = organisationFolder(baseFolder, level, name);
    std::string why;
    // With the folders first, a listed organisation whose folder has gone gets it back, and a
    // refusal returns before the registry is touched.
    if (!platform::makeFoldersWalked(folder, &why))
        return {AddOutcome::FolderRefused, "Cannot create folder " + folder + ": " + why};
    openRegistry(registry, baseFolder, level);
    if (registry.findKey({name}))
        return {AddOutcome::AlreadyUsed, {}};
    registry.append();
    registry.setString("OrgName", name);
    registry.post();
    return {AddOutcome::Added, {}};
}

}
