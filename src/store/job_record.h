// The record of a job unit while its files commit one after another. SQLite
// makes one file's commit atomic, but not a commit across files in WAL mode, so
// a kill between two files' commits would leave some files after the job and the
// rest before it.
//
// The choice: one file of the unit commits last and is its commit point: its
// commit also writes the record's id into the file's own meta rows, so that one
// atomic commit says whether the whole unit committed. The changes of every
// other file are recorded while the job writes, by SQLite's session extension
// (the values a row had before and has after), written into the record and
// synced once, before the first commit; the record goes after the last. A
// record found later with its id in the commit point is finished (every file
// committed) and simply removed. Without it the other files are put back: each
// gets the inverse of its changes, where a change no longer meets the row as the
// job left it (a file whose commit never happened, or a row another program
// changed since) that change is passed over, so a file returns to before and a
// put-back killed halfway may simply run again; the commit point never
// committed and is as before by itself.
// Why so: the commit point is the file the job writes most (the race file of an
// import), whose changes then cost no recording at all; the others cost what the
// job writes to them. Whole-file copies would cost the size of every file per
// job, and the member-number change touches every settled race file for a few
// rows each.
//
// The record is locked (flock) from before it appears under its name until it is
// removed, so a record whose lock is free belongs to a job that died, and one
// still running in another program is never put back. Internal to the store.
#pragma once
#include <string>
#include <vector>

namespace store {

struct FileChanges {
    std::string path;      // the table file
    std::string changes;   // its changes as a changeset
};

class JobRecord {
public:
    // Writes the record into `folder` and syncs it before it takes its name:
    // `files` are put back unless `commitPoint` holds id(). EngineError when it
    // cannot be written: nothing has committed yet.
    JobRecord(const std::string& folder, const std::string& job, const std::string& commitPoint,
              const std::vector<FileChanges>& files);
    // Lets go of the lock; the record stays unless removed.
    ~JobRecord();
    JobRecord(const JobRecord&) = delete;
    JobRecord& operator=(const JobRecord&) = delete;

    // What the commit point's commit writes into its meta rows under `commitKey`.
    const std::string& id() const { return m_id; }
    // Every file committed (or was put back): the job no longer needs putting back.
    void remove();
    // Puts back every file now, this program still holding the record.
    void putBack() const;

private:
    std::string m_path, m_id;
    std::vector<FileChanges> m_files;
    int m_fd = -1;
};

// The meta row of a commit point naming the last unit it committed.
inline constexpr const char* commitKey = "unit";

// The file's changes undone, passing over those that no longer meet their row.
// EngineError naming the file when SQLite refuses them.
void undoChanges(const FileChanges& file);

}
