// The fixture's readers and writers, all through the store.
#include "catalogue_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

void CatalogueFolder::apply(race::Level level, int countryIndex, int year)
{
    catalogue::CatalogueContext context;
    context.level = level;
    context.countryIndex = countryIndex;
    context.currentYear = year;
    catalogue::applyTableCatalogue(folder(), context, m_filesData);
}

bool CatalogueFolder::tableExists(const std::string& table) const
{
    return store::Table(folder(), table).exists();
}

void CatalogueFolder::deleteTableFiles(const std::string& table) const
{
    for (const char* suffix : {".db", ".db-wal", ".db-shm"})
        fs::remove(m_folder / (table + suffix));
}

int CatalogueFolder::tableFileCount() const
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(m_folder.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".db" && name.front() != '.')
            ++count;
    }
    return count;
}

std::int64_t CatalogueFolder::rowCount(const std::string& table) const
{
    store::Table t(folder(), table);
    t.open();
    return t.recordCount();
}

std::vector<std::string> CatalogueFolder::column(const std::string& table, const std::string& field,
                                              const std::string& index) const
{
    store::Table t(folder(), table);
    t.setIndexName(index);
    t.open();
    std::vector<std::string> values;
    for (t.first(); !t.eof(); t.next())
        values.push_back(t.asString(field));
    return values;
}

void CatalogueFolder::addRow(const std::string& table,
                          const std::vector<std::pair<std::string, std::string>>& values) const
{
    store::Table t(folder(), table);
    t.open();
    t.append();
    for (const auto& [field, text] : values)
        t.setString(field, text);
    t.post();
}

std::vector<std::string> CatalogueFolder::registeredTables()
{
    std::vector<std::string> names;
    for (m_filesData.first(); !m_filesData.eof(); m_filesData.next()) {
        const std::string name = m_filesData.asString("LeerNaam");
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

std::int64_t CatalogueFolder::filesDataRows()
{
    return m_filesData.recordCount();
}
