// The record of a job unit while its files commit one after another. SQLite
// makes one file's commit atomic, but not a commit across files in WAL mode, so
// a kill between two files' commits would leave some files after the job and the
// rest before it.
//
// The choice: the changes themselves, recorded per file by SQLite's session
// extension while the job writes (the values a row had before, the values it has
// after), are written into the record and synced once, before the first file
// commits, and the record is removed after the last. A record found later is put
// back: each file gets the inverse of its changes, where a change no longer
// meets the row as the job left it (a file whose commit never happened, or a row
// another program changed since) that change is passed over, so a file is
// returned to before and a put-back killed halfway may simply run again.
// Putting back rather than finishing: the record is written before any commit,
// so it cannot tell which files committed, and the inverse is harmless on a file
// that never did. Why not whole-file copies: the member-number change touches
// every settled race file for a few rows each, and a copy of each would cost the
// season's size per change; the changes cost what the job writes.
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
    // Writes the record into `folder` and syncs it before it takes its name.
    // EngineError when it cannot be written: nothing has committed yet.
    JobRecord(const std::string& folder, const std::string& job, const std::vector<FileChanges>& files);
    // Lets go of the lock; the record stays unless removed.
    ~JobRecord();
    JobRecord(const JobRecord&) = delete;
    JobRecord& operator=(const JobRecord&) = delete;

    // Every file committed (or was put back): the job no longer needs putting back.
    void remove();
    // Puts back every file now, this program still holding the record.
    void putBack() const;

private:
    std::string m_path;
    std::vector<FileChanges> m_files;
    int m_fd = -1;
};

// The file's changes undone, passing over those that no longer meet their row.
// EngineError naming the file when SQLite refuses them.
void undoChanges(const FileChanges& file);

}
