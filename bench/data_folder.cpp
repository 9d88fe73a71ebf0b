/*
 * Gives the whole run one temporary folder, made on first use and deleted with the static objects
 * at exit; the sub-folders are created inside it.
 */
#include "data_folder.h"

#include <cstdlib>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

namespace {

struct DataFolder {
    fs::path path;
    DataFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "pavorin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~DataFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}

const fs::path& dataFolder()
{
    static const DataFolder folder;
    return folder.path;
}

fs::path subFolder(const std::string& name)
{
    const fs::path folder = dataFolder() / name;
    fs::create_directories(folder);
    return folder;
}

void removeDatabase(const fs::path& file)
{
    // fs::remove returns false for a missing file instead of throwing, so a database without side
    // files needs no check.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file.string() + suffix);
}

}
