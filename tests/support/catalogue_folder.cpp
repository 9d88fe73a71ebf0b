// The fixture's readers and writers, all through the store.
#include "catalogue_folder.h"

#include "catalogue_copies.h"
#include "read_only_marks.h"

#include "catalogue/catalogue_files_data.h"
#include "store/bound_table.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

#include <filesystem>

namespace fs = std::filesystem;

// The members are set before this body runs, so folder() already gives the club-level path.
CatalogueFolder::CatalogueFolder() { platform::makeFoldersWalked(folder()); }

// Works in two steps, closing the shared m_filesData and then changing the mode of the file on
// disk. A failed ASSERT leaves only this method, so the calling test runs on.
void CatalogueFolder::markRegister(bool readOnly)
{
    m_filesData.close();
    // This temporary object is never opened; it only supplies the path of the file.
    const std::string file = store::Table(folder(), catalogue::kFilesDataTable).filePath();
    if (readOnly) {
        ASSERT_EQ(testsupport::markReadOnly(file, true), "");
    } else {
        std::error_code ec;
        std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
}

// Fills the folder either by copying a ready catalogue or by applying one in place, and both ways
// end with m_filesData open. A second call on the same level finds the folder filled, so it takes
// the second way.
void CatalogueFolder::apply(race::Level level, int countryIndex, int year)
{
    // Set before folder() is asked, since the path is built from it; the later readers and writers
    // then follow to the same level.
    m_level = level;
    // The folder must exist before the copy is tried: copyAppliedCatalogue takes a missing folder
    // for one that is not empty and returns false.
    platform::makeFoldersWalked(folder());
    catalogue::CatalogueContext context;
    context.level = level;
    context.countryIndex = countryIndex;
    context.currentYear = year;
    if (!testsupport::copyAppliedCatalogue(folder(), context)) {
        catalogue::applyTableCatalogue(folder(), context, m_filesData);
        return;
    }
    // As the applying leaves it: FilesData open, each post written through.
    store::openBound(m_filesData, folder(), catalogue::kFilesDataTable);
    m_filesData.setAfterPost([](store::Table& t) { t.flush(); });
}

std::string CatalogueFolder::folder() const
{
    return platform::joinPath(base(), race::names(m_level).folder, m_name);
}

bool CatalogueFolder::tableExists(const std::string& table) const
{
    return store::Table(folder(), table).exists();
}

void CatalogueFolder::deleteTableFiles(const std::string& table) const
{
    // The side files go too, so none is left beside a table made again under the name. A file that
    // is not there is passed over without an error.
    for (const char* suffix : {".db", ".db-wal", ".db-shm"})
        fs::remove(fs::path(folder()) / (table + suffix));
}

int CatalogueFolder::tableFileCount() const
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        // Members.db counts, while Members.db-wal has the extension .db-wal and does not; a name
        // with a leading dot is left out.
        if (entry.path().extension() == ".db" && name.front() != '.')
            ++count;
    }
    return count;
}

std::vector<std::string> CatalogueFolder::files() const { return platform::folderEntries(folder()); }

std::vector<std::string> CatalogueFolder::tableFiles() const
{
    std::vector<std::string> out;
    // The size test keeps the compare in range and turns away a bare ".db"; for "A.db" the compare
    // starts at position 1. A leading dot is no bar here, unlike in tableFileCount.
    for (const auto& name : files())
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".db") == 0)
            out.push_back(name);
    return out;
}

void CatalogueFolder::addRow(const std::string& table, const testsupport::FieldValues& values) const
{
    testsupport::addRow(folder(), table, values);
}

std::vector<std::string> CatalogueFolder::column(const std::string& table, const std::string& field,
                                                 const std::string& index) const
{
    return testsupport::column(folder(), table, field, index);
}

std::vector<std::vector<store::Value>> CatalogueFolder::rows(const std::string& table, const std::string& index) const
{
    return testsupport::rows(folder(), table, index);
}

std::int64_t CatalogueFolder::rowCount(const std::string& table) const { return testsupport::rowCount(folder(), table); }

// Walks m_filesData itself, so it must be open, as apply leaves it and markRegister does not, and
// its current row is moved to the end.
std::vector<std::string> CatalogueFolder::registeredTables()
{
    std::vector<std::string> names;
    for (m_filesData.first(); !m_filesData.eof(); m_filesData.next()) {
        const std::string name = m_filesData.asString("LeerNaam");
        // Only neighbours are compared: rows A, A, B give A, B, but A, B, A would give all three.
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

std::int64_t CatalogueFolder::filesDataRows() { return m_filesData.recordCount(); }
