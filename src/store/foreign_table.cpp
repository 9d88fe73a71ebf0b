#include "foreign_table.h"
#include "table_presence.h"
#include "write_failures.h"
#include "errors.h"
#include "file_system_calls.h"
#include "private_copies.h"
#include "side_files.h"
#include "table.h"
#include "table_file.h"
#include "table_schema.h"

#include "platform/entry_look.h"
#include "platform/path_walk.h"
#include "platform/run_scratch_folder.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

// What shows that another program wrote the file or its log while they were
// copied. A log's header changes whenever the log begins anew; frames added to
// it change nothing that matters, since its whole commits are read in the copy,
// and a fold-back into the file writes only pages that those commits hold.
// Without a log, the file itself must stand still.
struct Stamp {
    bool logThere = false;
    std::string logHeader;
    off_t size = 0;
    timespec written {};

    bool sameAs(const Stamp& before) const
    {
        if (logThere != before.logThere || logHeader != before.logHeader)
            return false;
        return logThere
            || (size == before.size && written.tv_sec == before.written.tv_sec
                && written.tv_nsec == before.written.tv_nsec);
    }
};

constexpr std::size_t kLogHeaderBytes = 32;

// Whether the log is there, as the walk finds it.
bool logThereAt(const std::string& log)
{
    return platform::lookAtPath(log).error == 0;
}

// EngineError naming the log when it is no regular file: a pipe laid there is
// refused at once, never waited on.
Stamp stampOf(const std::string& path)
{
    Stamp stamp;
    const platform::EntryLook file = platform::lookAtPath(path);
    if (file.error == 0 && S_ISREG(file.mode)) {
        stamp.size = file.status.st_size;
        stamp.written = file.status.st_mtim;
    }
    const std::string log = path + "-wal";
    stamp.logThere = logThereAt(log);
    if (stamp.logThere) {
        const platform::Opened opened = platform::openFile(log, O_RDONLY);
        if (!opened.ok())
            throw EngineError("Cannot read the table's log " + log + ": " + opened.why() + "\nTable: "
                              + tableLabel(path));
        stamp.logHeader.resize(kLogHeaderBytes);
        std::size_t got = 0;
        while (got < kLogHeaderBytes) {
            const ssize_t n = ::pread(opened.fd.get(), stamp.logHeader.data() + got, kLogHeaderBytes - got,
                                      static_cast<off_t>(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        stamp.logHeader.resize(got);
    }
    return stamp;
}

enum class Copied { Whole, Moving, Failed };

// The file, then its log if it has one: in that order, every page a fold-back
// wrote into the file while it was copied is still in the log copied after it.
// Only reads the originals. On failure `failed` names the file not copied.
Copied copyWithLog(const std::string& path, const fs::path& copy, std::string& failed, std::error_code& ec)
{
    const Stamp before = stampOf(path);
    const std::string log = path + "-wal", copiedLog = copy.string() + "-wal";
    platform::removeEntry(copiedLog, ec);
    failed = path;
    copyInPlace(path, copy, ec);
    if (ec)
        return Copied::Failed;
    if (before.logThere) {
        failed = log;
        copyInPlace(log, copiedLog, ec);
        // A log gone meanwhile was folded back and removed by its program.
        if (ec)
            return logThereAt(log) ? Copied::Failed : Copied::Moving;
    }
    return stampOf(path).sameAs(before) ? Copied::Whole : Copied::Moving;
}

// The copies are ours to write: a read-only original gives read-only copies,
// and SQLite would not read a log into one.
void makeWritable(const fs::path& copy)
{
    for (const std::string& file : {copy.string(), copy.string() + "-wal"}) {
        const platform::Opened opened = platform::openFile(file, O_RDONLY);
        struct stat st {};
        if (opened.ok() && ::fstat(opened.fd.get(), &st) == 0)
            ::fchmod(opened.fd.get(), st.st_mode | S_IRUSR | S_IWUSR);
    }
}

// Copies the file with its log and reads the log's committed rows into the
// copy, so the copy holds all that the other program posted. EngineError when
// it cannot be done; the folder is then the caller's to remove.
void copyWhole(const std::string& path, const fs::path& copy)
{
    const std::string log = path + "-wal";
    constexpr int attempts = 5;
    std::error_code ec;
    std::string failed;
    Copied copied = Copied::Moving;
    for (int attempt = 0; attempt < attempts && copied == Copied::Moving; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        copied = copyWithLog(path, copy, failed, ec);
    }
    if (copied == Copied::Failed && isDiskFull(ec))
        throw DiskFull(diskFullText(copy.parent_path().string())
                       + ". The table could not be copied there to be read.\nTable: " + tableLabel(path));
    if (copied == Copied::Failed)
        throw EngineError((failed == path ? "Cannot copy the table: " : "Cannot copy the table's log " + failed + ": ")
                          + ec.message() + ".\nTable: " + tableLabel(path));
    if (copied == Copied::Moving)
        throw EngineError("The table or its log " + log + " kept changing while they were copied: another program "
                          "is writing to them. Try again once it has closed the table.\nTable: "
                          + tableLabel(path));
    makeWritable(copy);
    const std::string copiedLog = copy.string() + "-wal";
    if (logThereAt(copiedLog)) {
        if (const auto failure = foldLogIn(copy.string()))
            throw EngineError("The table's log " + log + " could not be read with it (" + failure->why
                              + "), so the table cannot be read whole.\nTable: " + tableLabel(path));
        platform::removeEntry(copiedLog, ec);
        platform::removeEntry(copy.string() + "-shm", ec);
    }
}

}

ForeignCopy::~ForeignCopy() { close(); }

void ForeignCopy::open(Table& table, const std::string& path)
{
    close();
    table.close();
    // Read where the walk leads, every link on the way judged by the rule: a link
    // another member laid leads to no private file of this user's.
    const std::optional<std::string> real = realTableFileAt(path);
    if (!real)
        throw EngineError("Table does not exist.\nTable: " + tableLabel(path));
    std::string why;
    if (!TableFile::isOurs(*real, &why))
        throw EngineError(why + ".\nTable: " + tableLabel(path));
    const fs::path folder = newPrivateCopyFolder();
    const fs::path copy = folder / fs::path(path).filename();
    try {
        copyWhole(*real, copy);
        table.setDatabase(folder.string());
        table.setTableName(copy.filename().string());
        table.open();
        // The copy is ours alone, so its connection is this table's.
        TableFile::live(copy.string())->exec("PRAGMA query_only = ON");
    } catch (const SchemaRefusal& refusal) {
        // Told of the file picked, not of the copy nobody sees.
        table.close();
        platform::removeFromRunScratchFolder(folder.string());
        throw SchemaRefusal(path, refusal.finding());
    } catch (...) {
        table.close();
        platform::removeFromRunScratchFolder(folder.string());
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
    platform::removeFromRunScratchFolder(m_folder);
    m_table = nullptr;
    m_folder.clear();
}

}
