// The record of a job unit while its files commit one after another. SQLite
// makes one file's commit atomic, but not a commit across files in WAL mode, so
// a kill between two files' commits would leave some files after the job and the
// rest before it.
//
// The choice: one file of the unit commits last and is its commit point. The
// changes of every other file are recorded while the job writes, by SQLite's
// session extension (the values a row had before and has after), written into
// the record with a checksum and synced once, before the first commit; the
// record goes after the last. Every file's commit, the commit point's too, also
// writes the unit's own mark into the file's meta rows, so one atomic commit
// says whether that file took the job: a record found later whose commit point
// holds its mark is finished and simply removed. Otherwise each recorded file
// holding the mark gets the inverse of its changes and loses the mark in one
// commit of its own; a file without the mark never committed and is left alone.
// A change that no longer meets its row as the job left it (the file was put
// back from a copy by hand, say) cannot be undone: it is passed over, its row
// keeps what it holds, and the user is told how many of each file's rows that
// leaves. A put-back killed halfway simply runs again. Marks are per unit, so
// units committing on one file never take each other's; a file's marks of units
// whose records are gone are dropped when a later unit's commit marks the file.
// Why so: the commit point is the file the job writes most (the race file of an
// import), whose changes then cost no recording at all; the others cost what the
// job writes to them. Whole-file copies would cost the size of every file per
// job, and the member-number change touches every settled race file for a few
// rows each.
//
// What is promised: with one program on an organisation's folder, which the
// organisation's opening makes sure of by claiming the folder before it writes
// there, a kill or a full disk at any moment leaves every job whole or absent and
// every acknowledged post kept. Nothing is promised for a second program writing
// the folder's tables while a job of the first is unfinished: its rows may take
// the places the put-back needs, and the job then comes back only in part. A
// second program that only reads them (the clock import reads the clock table of
// a folder the user picks) sees each file as of one of its commits, through
// SQLite's locks, but a job between its files' commits may show it some files
// after the job and the rest before.
//
// The record is locked (flock) from before it appears under its name until it is
// removed, so a record whose lock is free belongs to a job that died, and a
// running job's record is never taken for a dead one's. Internal to the store.
#pragma once
#include "platform/held_fd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {

class TableFile;

struct FileChanges {
    std::string path;      // the table file
    std::string changes;   // its changes as a changeset
};

// A record as read back from its file.
struct ReadRecord {
    std::string job, id, commitPoint;
    std::uint64_t written = 0;        // when, for putting back newest first
    std::vector<FileChanges> files;
};

// What a record file holds: the record when it is whole; else what could be read
// of it (the job's name, the files it names), for telling the user what to check.
struct RecordReading {
    std::optional<ReadRecord> whole;
    std::string job;
    std::vector<std::string> files;
    // Enough to tell whether its job finished (no files), when its head is whole.
    std::optional<ReadRecord> finished;
};
RecordReading readRecord(const std::string& bytes, const std::string& folder);

class JobRecord {
public:
    // Writes the record into `folder` and syncs it before it takes its name:
    // `files` are put back unless `commitPoint` holds the unit's mark.
    // EngineError naming the cause when it cannot be written: nothing has
    // committed yet.
    JobRecord(const std::string& folder, const std::string& job, const std::string& commitPoint,
              const std::vector<FileChanges>& files);
    // Lets go of the lock; the record stays unless removed.
    ~JobRecord();
    JobRecord(const JobRecord&) = delete;
    JobRecord& operator=(const JobRecord&) = delete;

    const std::string& id() const { return m_id; }
    // Writes the unit's mark into the file's open transaction, to commit with
    // it, and drops the marks of units whose records are gone: none can come
    // back, and no unit can add one while this transaction holds the file.
    void markCommit(TableFile& file) const;
    // Every file committed (or was put back): the job no longer needs putting back.
    void remove();
    // Puts back every file that committed, this program still holding the record.
    void putBack() const;

private:
    std::string m_folder, m_path, m_name, m_id;
    std::vector<FileChanges> m_files;
    platform::HeldFd m_records;   // the records' folder, reached once by the walk
    int m_fd = -1;
};

// Where the records of the jobs on `folder`'s tables are kept.
std::string recordsFolder(const std::string& folder);

// A record file by its name in a folder held open by the RecordFiles it came
// from: it is opened, renamed and removed there, never by its path again.
struct RecordEntry {
    int folder = -1;
    std::string folderPath;   // as walked, for messages
    std::string name;
    std::string path() const;
};
// The organisation's folder and its records' folder, each held open as it was
// walked (either not valid when missing), and the record files found in them.
struct RecordFiles {
    platform::HeldFd organisation, records;
    std::string organisationPath;
    std::vector<RecordEntry> entries;
};
// The folder's record files, whole or not yet named; with `earlierPlaceToo`,
// also those an earlier version kept in the folder itself. EngineError naming
// the link, by the link rule, when the organisation's or the records' folder lies
// behind a link that may not be followed: nothing there is read or removed.
RecordFiles recordFiles(const std::string& folder, bool earlierPlaceToo);
// Whether a record file's name is one still being written (never named).
bool isUnnamedRecord(const std::string& name);
// The name a damaged record is set aside under, in the organisation's folder.
std::string damagedRecordName(const std::string& recordName);

// The meta key a unit's mark takes in each of its files.
std::string markKey(const std::string& id);
// Whether the file's committed meta rows hold the mark.
bool holdsMark(TableFile& file, const std::string& id);
// Drops the mark in the file's open transaction.
void dropMark(TableFile& file, const std::string& id);

}
