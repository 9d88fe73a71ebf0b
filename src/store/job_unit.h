// A job that writes several table files as one unit: after a kill at any moment
// every file it wrote is as before the job or as after it, never some of each.
// How a kill between the files' commits is put back is told in job_record.h.
//
// While a unit is open in this program every write to a table file joins it:
// the file's transaction begins at its first write (or at `join`), a
// `Transaction` begun on a file inside the job is part of the unit, and nothing
// the job writes is committed before `commit`. So the job's helpers, written to
// be units of their own, compose without knowing of the job.
#pragma once
#include <memory>
#include <string>
#include <vector>

struct sqlite3_session;

namespace store {

class Table;
class TableFile;

class JobUnit {
public:
    // Opens the unit for a job on the tables of `database` (an alias or a folder),
    // where its record is kept while it commits. `job` names the job to the user
    // should it ever be put back. A unit opened while another is open is part of
    // that one: its commit waits for the outer one's. Before a unit begins, the
    // jobs other runs left unfinished in the folder are put back
    // (job_put_back.h); when there were any, EngineError tells what was done and
    // the job does not begin, so its user hears of it and starts it again.
    // WritesRefused while the folder takes no writes (write_refusal.h).
    JobUnit(const std::string& database, std::string job);
    // Unless committed: everything written in the unit is rolled back.
    ~JobUnit();
    JobUnit(const JobUnit&) = delete;
    JobUnit& operator=(const JobUnit&) = delete;

    // Takes the table's file into the unit now, before its first write, so that no
    // other program writes to it until the job ends. EngineError when the table is
    // closed, or its file is busy in a unit of its own or with another writer.
    void join(Table& table);
    // As join, for the file the job writes most (at most one per unit): it commits
    // last, its commit is the unit's, and its changes need no recording (see
    // job_record.h). Without one the unit takes the file it recorded most. A
    // file only read (read_only_place.h) joins as join does: its writes are
    // refused by name, so the unit never marks it.
    void joinLast(Table& table);

    // Commits every file of the unit as one. EngineError, with every file as
    // before, when a part of the job was rolled back (a `Transaction` left
    // uncommitted inside it) or a file cannot commit: the files that committed
    // are put back at once. Should that fail too (a full disk), WritesRefused:
    // the folder then takes no write until the opening's put-back.
    void commit();

    // The open unit of this program, when a write or a `Transaction` should join it.
    static JobUnit* open();
    // Takes the file into the unit, once.
    void take(const std::shared_ptr<TableFile>& file);
    // A part of the job was rolled back: the unit may no longer commit.
    void spoil() { m_spoiled = true; }

private:
    void rollback();
    void commitRecorded();
    void take(const std::shared_ptr<TableFile>& file, bool last);

    // A file of the unit and the recording of its changes, which goes before the
    // file's connection may close.
    struct Member {
        std::shared_ptr<TableFile> file;
        sqlite3_session* changes = nullptr;   // none for the file that commits last
    };
    void stopRecording();

    std::string m_folder, m_job;
    JobUnit* m_outer = nullptr;
    std::vector<Member> m_files;
    std::shared_ptr<TableFile> m_last;
    bool m_done = false, m_spoiled = false;
};

}
