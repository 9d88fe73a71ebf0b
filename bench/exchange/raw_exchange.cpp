/*
 * Keeps a set of SQLite files open and passes them on to another folder as plain file copies. For
 * each file the write-ahead log is first brought into the main file, and then that file alone is
 * copied. A copy counts only once its data and its new name are both synced. Staging clears the
 * target first and then ends in the same pass.
 */
#include "raw_exchange.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

namespace {

// Written beside the target, synced and renamed over it, and the folder's names
// synced: what a copy must do to leave an earlier file whole when it fails.
bool copyFile(const std::string& from, const std::string& to)
{
    static std::vector<char> buffer(1 << 20);
    const std::string aside = to + ".part";
    {
        std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(from.c_str(), "rb"), &std::fclose);
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(aside.c_str(), "wb"), &std::fclose);
        if (!in || !out)
            return false;
        std::size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0)
            if (std::fwrite(buffer.data(), 1, got, out.get()) != got)
                return false;
        // fflush hands the stdio buffer to the system and fsync puts it on disk. Both come before
        // the rename, or the new name could outlive its data after a crash.
        if (std::fflush(out.get()) != 0 || ::fsync(::fileno(out.get())) != 0)
            return false;
    }
    if (std::rename(aside.c_str(), to.c_str()) != 0)
        return false;
    const int folder = ::open(fs::path(to).parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return synced;
}

}

RawExchange::RawExchange(const std::string& folder, const std::vector<std::string>& names)
    : m_folder(folder), m_names(names)
{
    for (const std::string& name : names)
        m_open.push_back(openDatabase((fs::path(folder) / name).string()));
}

RawExchange::~RawExchange()
{
    for (sqlite3* db : m_open)
        sqlite3_close(db);
}

int RawExchange::passOn(const std::string& target) const
{
    int copied = 0;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        exec(m_open[i], "PRAGMA wal_checkpoint");
        // A failed copy adds 0 and the loop goes on, so a result below the number of names means
        // some file was not passed on.
        copied += copyFile((fs::path(m_folder) / m_names[i]).string(), (fs::path(target) / m_names[i]).string());
    }
    return copied;
}

int RawExchange::stage(const std::string& target) const
{
    // is_regular_file follows links, so links are ruled out separately and stay.
    for (const auto& entry : fs::directory_iterator(target))
        if (entry.is_regular_file() && !entry.is_symlink())
            fs::remove(entry.path());
    return passOn(target);
}

}
