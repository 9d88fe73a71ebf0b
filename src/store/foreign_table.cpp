#include "foreign_table.h"
#include "errors.h"
#include "table.h"
#include "table_file.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

// One folder of this run only (mode 0700), gone when the program ends.
class ScratchFolder {
public:
    const fs::path& path()
    {
        if (m_path.empty()) {
            std::string pattern = (fs::temp_directory_path() / "pavorin-foreign-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                throw EngineError("Cannot create a scratch folder in " + fs::temp_directory_path().string());
            m_path = pattern;
        }
        return m_path;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }

private:
    fs::path m_path;
};

ScratchFolder& scratch()
{
    static ScratchFolder folder;
    return folder;
}

// Each copy gets a sub-folder of its own, so the copy keeps the file's own name
// (its table name) and two openings of one file never share a copy.
fs::path newCopyFolder()
{
    static unsigned counter = 0;
    std::error_code ec;
    const fs::path folder = scratch().path() / std::to_string(++counter);
    fs::create_directory(folder, ec);
    if (ec)
        throw EngineError("Cannot create a scratch folder: " + ec.message());
    return folder;
}

}

ForeignCopy::~ForeignCopy() { close(); }

void ForeignCopy::open(Table& table, const std::string& path)
{
    close();
    table.close();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw EngineError("Table does not exist.\nTable: " + tableLabel(path));
    std::string why;
    if (!TableFile::isOurs(path, &why))
        throw EngineError(why + ".\nTable: " + tableLabel(path));
    const fs::path folder = newCopyFolder();
    const fs::path copy = folder / fs::path(path).filename();
    fs::copy_file(path, copy, ec);
    if (ec) {
        fs::remove_all(folder, ec);
        throw EngineError("Cannot copy the table: " + ec.message() + ".\nTable: " + tableLabel(path));
    }
    try {
        table.setDatabase(folder.string());
        table.setTableName(copy.filename().string());
        table.open();
        // The copy is ours alone, so its connection is this table's.
        TableFile::live(copy.string())->exec("PRAGMA query_only = ON");
    } catch (...) {
        table.close();
        fs::remove_all(folder, ec);
        throw;
    }
    m_table = &table;
    m_folder = folder.string();
}

void ForeignCopy::close()
{
    if (!m_table)
        return;
    m_table->close();
    std::error_code ec;
    fs::remove_all(m_folder, ec);
    m_table = nullptr;
    m_folder.clear();
}

}
