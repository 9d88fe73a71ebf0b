// The session extension's interface is declared only on request.
#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include "job_unit.h"

#include "engine.h"
#include "errors.h"
#include "job_put_back.h"
#include "job_record.h"
#include "table.h"
#include "table_file.h"
#include "write_refusal.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace store {

namespace {

JobUnit* openUnit = nullptr;

std::string folderOf(const std::string& database)
{
    if (engine().hasAlias(database))
        return engine().aliasFolder(database);
    return database.empty() ? std::string(".") : database;
}

std::string whatOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Why the folder takes no more writes: the commit's failure, then what follows.
std::string refusalText(const std::string& job, const std::string& commitFailure, const std::string& putBackFailure)
{
    return commitFailure + "\n\nThe job \"" + job + "\" could not be undone at once either (" + firstLine(putBackFailure)
        + "), so some of its tables may hold part of it. The job will be put back at the next opening of the "
          "organisation, and until then nothing more is written to it. Make room on the disk, then open the "
          "organisation again.";
}

}

JobUnit::JobUnit(const std::string& database, std::string job) : m_folder(folderOf(database)), m_job(std::move(job))
{
    if (openUnit) {
        m_outer = openUnit;
        return;
    }
    checkFolderWritesAllowed(m_folder);
    // Another program may have died half way through a job on these tables
    // since they were opened: building on its half would keep it for good.
    const PutBackReport report = putBackBeforeJob(m_folder);
    if (!report.empty())
        throw EngineError("Before this job could begin, a job that another run of the program left unfinished was "
                          "dealt with. Nothing of this job was written: start it again.\n\n"
                          + putBackText(report));
    openUnit = this;
}

JobUnit::~JobUnit()
{
    if (m_done)
        return;
    if (m_outer) {
        m_outer->spoil();
        return;
    }
    rollback();
}

JobUnit* JobUnit::open()
{
    return openUnit;
}

void JobUnit::join(Table& table)
{
    if (!table.isOpen())
        throw EngineError("A table joins a job only while open.\nTable: " + table.filePath());
    take(TableFile::acquire(table.filePath()));
}

void JobUnit::joinLast(Table& table)
{
    if (!table.isOpen())
        throw EngineError("A table joins a job only while open.\nTable: " + table.filePath());
    take(TableFile::acquire(table.filePath()), true);
}

void JobUnit::take(const std::shared_ptr<TableFile>& file)
{
    take(file, false);
}

void JobUnit::take(const std::shared_ptr<TableFile>& file, bool last)
{
    if (m_outer) {
        m_outer->take(file, last);
        return;
    }
    // A file only read takes no write, the unit's mark neither: it cannot be the
    // unit's commit, and its part ends as a reading's does.
    last = last && !file->onlyRead();
    if (std::any_of(m_files.begin(), m_files.end(), [&](const Member& m) { return m.file == file; })) {
        if (last && m_last != file)
            file->fail("The file joined the job before it could commit last");
        return;
    }
    if (last && m_last)
        file->fail("A job has one file that commits last");
    file->beginUnit(nullptr);
    Member member{file, nullptr};
    if (last) {
        m_last = file;
    } else if (sqlite3session_create(file->db(), "main", &member.changes) != SQLITE_OK
               || sqlite3session_attach(member.changes, "data") != SQLITE_OK) {
        if (member.changes)
            sqlite3session_delete(member.changes);
        file->rollbackUnit();
        file->fail("Cannot record the job's changes");
    }
    m_files.push_back(std::move(member));
}

void JobUnit::stopRecording()
{
    for (Member& m : m_files)
        if (m.changes)
            sqlite3session_delete(std::exchange(m.changes, nullptr));
}

void JobUnit::rollback()
{
    stopRecording();
    for (Member& m : m_files) {
        try {
            m.file->rollbackUnit();
        } catch (...) {
        }
    }
    m_files.clear();
    m_last.reset();
    if (openUnit == this)
        openUnit = nullptr;
}

void JobUnit::commit()
{
    if (m_outer) {
        m_done = true;
        return;
    }
    if (m_spoiled) {
        rollback();
        m_done = true;
        throw EngineError("A part of the job was undone, so nothing of it was written.");
    }
    try {
        commitRecorded();
    } catch (...) {
        rollback();
        m_done = true;
        throw;
    }
    m_files.clear();
    m_last.reset();
    openUnit = nullptr;
    m_done = true;
}

void JobUnit::commitRecorded()
{
    std::vector<FileChanges> changed;
    std::vector<std::shared_ptr<TableFile>> changedFiles, unchanged;
    for (Member& m : m_files) {
        if (!m.changes)
            continue;
        int size = 0;
        void* bytes = nullptr;
        if (sqlite3session_changeset(m.changes, &size, &bytes) != SQLITE_OK)
            m.file->fail("Cannot read the job's changes");
        if (size > 0) {
            changed.push_back({m.file->path(), std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))});
            changedFiles.push_back(m.file);
        } else {
            unchanged.push_back(m.file);
        }
        sqlite3_free(bytes);
    }
    stopRecording();
    for (const auto& file : unchanged)
        file->commitUnit();
    // Without a file named to commit last, the one most changed: it need not be
    // in the record.
    std::shared_ptr<TableFile> last = m_last;
    if (!last && !changedFiles.empty()) {
        const auto most = std::max_element(changed.begin(), changed.end(), [](const auto& a, const auto& b) {
            return a.changes.size() < b.changes.size();
        });
        const auto at = static_cast<std::size_t>(most - changed.begin());
        last = changedFiles[at];
        changed.erase(most);
        changedFiles.erase(changedFiles.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // One file's commit is whole by itself.
    if (changedFiles.empty()) {
        if (last)
            last->commitUnit();
        return;
    }
    JobRecord record(m_folder, m_job, last->path(), changed);
    std::size_t committed = 0;
    try {
        for (const auto& file : changedFiles) {
            record.markCommit(*file);
            file->commitUnit();
            ++committed;
        }
        record.markCommit(*last);
        last->commitUnit();
    } catch (...) {
        const std::exception_ptr commitFailure = std::current_exception();
        // The files not yet committed are rolled back by the caller; those that
        // did are put back at once, and the record stays if that fails too.
        for (std::size_t i = committed; i < changedFiles.size(); ++i) {
            try {
                changedFiles[i]->rollbackUnit();
            } catch (...) {
            }
        }
        try {
            last->rollbackUnit();
        } catch (...) {
        }
        try {
            record.putBack();
            record.remove();
        } catch (const std::exception& putBack) {
            // Until the put-back, a row written to these tables could take a row
            // id the job freed and then be overwritten by the job's old values.
            const std::string why = refusalText(m_job, whatOf(commitFailure), putBack.what());
            refuseWrites(m_folder, why);
            throw WritesRefused(why);
        }
        std::rethrow_exception(commitFailure);
    }
    record.remove();
}

}
