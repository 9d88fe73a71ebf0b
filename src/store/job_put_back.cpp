// The session extension's interface is declared only on request.
#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include "job_put_back.h"
#include "platform/held_entries.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/read_all.h"

#include "write_failures.h"
#include "errors.h"
#include "file_system_calls.h"
#include "job_record.h"
#include "table_file.h"
#include "write_refusal.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

// What could be read of it: a record cut short by a failing read is told damaged, as one cut short on disk.
std::string readAll(int fd)
{
    std::string bytes;
    platform::readAll(fd, bytes);
    return bytes;
}

// The file of a unit open, none when it is gone. What opening it set aside is
// told in `notes`, as any opening tells it.
std::shared_ptr<TableFile> unitFile(const std::string& path, std::vector<std::string>& notes)
{
    if (!platform::fileExists(path))
        return nullptr;
    try {
        return TableFile::acquire(path);
    } catch (const DiskFull&) {
        throw;   // nothing was set aside: the log waits for room
    } catch (const EngineError& setAside) {
        // Killed between its commit to a log begun anew and the log's mark: the
        // log holds that commit alone, and setting it aside has already undone
        // it. The next opening reads the file.
        auto file = TableFile::acquire(path);
        notes.push_back(setAside.what());
        return file;
    }
}

// Whether the unit's last commit happened.
bool finished(const ReadRecord& record, std::vector<std::string>& notes)
{
    const auto table = unitFile(record.commitPoint, notes);
    return table && holdsMark(*table, record.id);
}

int passOver(void* passed, int, sqlite3_changeset_iter*)
{
    ++*static_cast<int*>(passed);
    return SQLITE_CHANGESET_OMIT;
}

// A changeset's inverse, owned.
struct Inverse {
    int size = 0;
    void* bytes = nullptr;
    Inverse() = default;
    Inverse(const Inverse&) = delete;
    Inverse& operator=(const Inverse&) = delete;
    ~Inverse() { sqlite3_free(bytes); }
};

// A record open and locked, read or set aside.
struct DeadRecord {
    RecordEntry entry;
    int fd = -1;
    RecordReading reading;
    DeadRecord() = default;
    DeadRecord(DeadRecord&& other) noexcept
        : entry(std::move(other.entry)), fd(std::exchange(other.fd, -1)), reading(std::move(other.reading))
    {
    }
    DeadRecord& operator=(DeadRecord&&) = delete;
    ~DeadRecord()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A record opened as it lies, in the folder held when it was listed: a pipe or
// anything but a file at a record's name stops the opening by name instead of
// hanging it. -1 when no record is there any more.
int openRecord(const RecordEntry& entry)
{
    platform::Opened opened = platform::openEntry(entry.folder, entry.folderPath, entry.name, O_RDONLY);
    if (!opened.ok() && !opened.refusal.empty())
        throw EngineError(opened.refusal);
    return opened.fd.release();
}

// Removed by its name in the folder it was found in; one already gone is as good.
void removeRecord(const RecordEntry& entry)
{
    std::error_code ignored;
    platform::removeFrom(entry.folder, entry.name, ignored);
}

// The folder's records that no running job holds; those never named go at once,
// nothing of their jobs having committed.
std::vector<DeadRecord> deadRecords(const RecordFiles& found, const std::string& folder)
{
    std::vector<DeadRecord> dead;
    for (const auto& entry : found.entries) {
        DeadRecord record;
        record.entry = entry;
        record.fd = openRecord(entry);
        struct stat st {};
        // Locked: the job is still running.
        if (record.fd < 0 || ::flock(record.fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(record.fd, &st) != 0
            || st.st_nlink == 0)
            continue;
        if (isUnnamedRecord(entry.name)) {
            removeRecord(entry);
            continue;
        }
        record.reading = readRecord(readAll(record.fd), folder);
        dead.push_back(std::move(record));
    }
    return dead;
}

// A record that cannot be read whole: set aside unread, so the organisation
// still opens, and named with what could be read of it.
void setAside(const RecordFiles& found, const std::string& folder, DeadRecord& record, PutBackReport& report)
{
    const std::string asideName = damagedRecordName(record.entry.name);
    const std::string aside = (fs::path(folder) / asideName).string();
    std::error_code ec;
    renameHeld(record.entry.folder, record.entry.name, found.organisation.get(), asideName, ec);
    if (ec && isDiskFull(ec))
        throw DiskFull(diskFullText(folder) + ". The damaged record of an unfinished job " + record.entry.path()
                       + " could not be set aside.");
    if (ec)
        throw EngineError("Cannot set aside the damaged record of an unfinished job: " + ec.message()
                          + ".\nFile: " + record.entry.path());
    PutBackReport::Damaged damaged{aside, record.reading.job, {}};
    for (const auto& file : record.reading.files)
        damaged.tables.push_back(fs::path(file).filename().string());
    report.damaged.push_back(std::move(damaged));
}

// Every file's changes inverted before any is applied: a record SQLite cannot
// read in part is set aside whole, never half applied.
bool invertible(const ReadRecord& record)
{
    for (const auto& file : record.files) {
        Inverse inverse;
        if (sqlite3changeset_invert(static_cast<int>(file.changes.size()), file.changes.data(), &inverse.size,
                                    &inverse.bytes)
            != SQLITE_OK)
            return false;
    }
    return true;
}

}

void undoCommittedChanges(const FileChanges& file, const std::string& id, PutBackReport& report)
{
    const auto table = unitFile(file.path, report.notes);
    if (!table)
        return;   // a file deleted since has nothing left to put back
    if (table->inUnit())
        table->fail("The table is busy, so an unfinished job cannot be put back");
    Inverse inverse;
    if (sqlite3changeset_invert(static_cast<int>(file.changes.size()), file.changes.data(), &inverse.size,
                                &inverse.bytes)
        != SQLITE_OK)
        table->fail("Cannot read the changes of an unfinished job");
    int passed = 0;
    // The inverse and the mark's removal in one commit: a put-back killed halfway
    // finds this file done, and the next one runs again on the files still marked.
    table->beginUnit(nullptr);
    try {
        if (!holdsMark(*table, id)) {
            table->rollbackUnit();
            return;   // its commit never happened
        }
        // Only readable since: the job waits, whole, until it is writable.
        table->refuseIfReadOnly();
        const int rc = sqlite3changeset_apply(table->db(), inverse.size, inverse.bytes, nullptr, passOver, &passed);
        table->bumpGeneration();
        if (rc != SQLITE_OK)
            table->failSqlite("Cannot put back the changes of an unfinished job");
        dropMark(*table, id);
        table->commitUnit();
    } catch (...) {
        table->rollbackUnit();
        throw;
    }
    if (passed > 0 && !report.jobs.empty())
        report.jobs.back().kept.push_back({fs::path(file.path).filename().string(), passed});
}

namespace {

PutBackReport putBack(const std::string& folder, bool earlierPlaceToo)
{
    PutBackReport report;
    const RecordFiles found = recordFiles(folder, earlierPlaceToo);
    std::vector<DeadRecord> records = deadRecords(found, folder);
    std::vector<DeadRecord*> whole;
    for (auto& record : records) {
        if (record.reading.whole && invertible(*record.reading.whole))
            whole.push_back(&record);
        else if (record.reading.finished && finished(*record.reading.finished, report.notes))
            removeRecord(record.entry);   // nothing to put back, and nothing to check
        else
            setAside(found, folder, record, report);
    }
    // Newest first: an older job's changes meet their rows only once every later
    // job over them is undone.
    std::stable_sort(whole.begin(), whole.end(), [](const DeadRecord* a, const DeadRecord* b) {
        return a->reading.whole->written > b->reading.whole->written;
    });
    for (DeadRecord* record : whole) {
        const ReadRecord& job = *record->reading.whole;
        if (!finished(job, report.notes)) {
            report.jobs.push_back({job.job, {}});
            for (const auto& file : job.files)
                undoCommittedChanges(file, job.id, report);
        }
        // Removed while still locked: nobody can take it for a dead job's in between.
        removeRecord(record->entry);
    }
    return report;
}

}

PutBackReport putBackUnfinishedJobs(const std::string& folder)
{
    PutBackReport report = putBack(folder, true);
    // No half job is left on the tables: writes may go on.
    allowWrites(folder);
    return report;
}

PutBackReport putBackBeforeJob(const std::string& folder)
{
    return putBack(folder, false);
}

std::vector<std::string> unfinishedJobsWaiting(const std::string& folder)
{
    std::vector<DeadRecord> records;
    const RecordFiles found = recordFiles(folder, true);
    for (const auto& entry : found.entries) {
        DeadRecord record;
        record.entry = entry;
        record.fd = openRecord(entry);
        // A running job's record is held; one never named had nothing committed.
        if (record.fd < 0 || ::flock(record.fd, LOCK_SH | LOCK_NB) != 0 || isUnnamedRecord(entry.name))
            continue;
        record.reading = readRecord(readAll(record.fd), folder);
        records.push_back(std::move(record));
    }
    std::vector<const DeadRecord*> newestFirst;
    for (const auto& record : records)
        newestFirst.push_back(&record);
    const auto written = [](const DeadRecord* r) { return r->reading.whole ? r->reading.whole->written : 0; };
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](const DeadRecord* a, const DeadRecord* b) { return written(a) > written(b); });
    std::vector<std::string> jobs, notes;
    for (const DeadRecord* record : newestFirst) {
        // A job whose last commit happened has nothing to put back.
        if (record->reading.finished && finished(*record->reading.finished, notes))
            continue;
        jobs.push_back(record->reading.whole ? record->reading.whole->job : record->reading.job);
    }
    return jobs;
}

std::string putBackText(const PutBackReport& report)
{
    std::string text;
    const auto paragraph = [&](const std::string& words) { text += (text.empty() ? "" : "\n\n") + words; };
    if (!report.jobs.empty()) {
        std::string words = "The program stopped before these jobs had ended. Each was undone, and the tables it "
                            "writes are as they were before it:";
        for (const auto& job : report.jobs) {
            words += "\n" + job.name;
            for (const auto& kept : job.kept) {
                const bool one = kept.changes == 1;
                words += "\n    except " + std::to_string(kept.changes) + (one ? " row" : " rows") + " of "
                    + kept.table + " that could not be put back: "
                    + (one ? "it was no longer as the job left it, and keeps what it holds"
                           : "they were no longer as the job left them, and keep what they hold");
            }
        }
        paragraph(words);
    }
    for (const auto& damaged : report.damaged) {
        std::string words = "The record of a job that did not end could not be read whole (it is damaged, or an "
                            "earlier version of the program wrote it), so nothing of it was undone. It was set aside "
                            "as:\n"
            + damaged.setAsideAs + "\nJob: " + (damaged.job.empty() ? "(its name cannot be read)" : damaged.job);
        words += "\nCheck the tables that job writes: it may have left some of them changed and the rest as before";
        if (!damaged.tables.empty()) {
            words += " (";
            for (std::size_t i = 0; i < damaged.tables.size(); ++i)
                words += (i ? ", " : "") + damaged.tables[i];
            words += ")";
        }
        words += ".";
        paragraph(words);
    }
    for (const auto& note : report.notes)
        paragraph(note);
    return text;
}

}
