// Putting back the jobs that a kill left between their files' commits (how, and
// what is promised, is told in job_record.h): at every opening of an
// organisation, and before any job unit begins, so that no job builds on a half
// job, such as one whose own put-back failed when its commit did.
#pragma once
#include <string>
#include <vector>

namespace store {

struct FileChanges;

struct PutBackReport {
    // A job put back: its tables are as before it, but for the changes that no
    // longer met their rows and could not be undone (`kept`): those rows keep
    // what they hold.
    struct Job {
        std::string name;
        struct Kept {
            std::string table;   // the file's name
            int changes = 0;     // of the job's changes, those passed over
        };
        std::vector<Kept> kept;
    };
    // A record that could not be read whole, set aside unread under a name of
    // its own: its job (when its name could be read) may have left some of its
    // tables after it.
    struct Damaged {
        std::string setAsideAs;           // the file's new path
        std::string job;                  // empty when unreadable
        std::vector<std::string> tables;  // what could be read of the files it names
    };
    std::vector<Job> jobs;                // newest first
    std::vector<Damaged> damaged;
    std::vector<std::string> notes;       // files set aside while the tables were opened

    bool empty() const { return jobs.empty() && damaged.empty() && notes.empty(); }
};

// Puts back every job of `folder` whose record is not held by a running job
// (a running job holds its record locked and is left alone), newest first, so
// that two over the same rows end as before both.
// EngineError when a file cannot be put back: its record stays for the next try,
// and the files already put back are not put back twice.
PutBackReport putBackUnfinishedJobs(const std::string& folder);

// As putBackUnfinishedJobs, before a job begins: only the records of this
// version are looked for (an earlier version's, kept among the tables, are
// found by the opening, which comes first).
PutBackReport putBackBeforeJob(const std::string& folder);

// The jobs a kill left unfinished in `folder` that putBackUnfinishedJobs would
// put back, found without writing anything: for a folder only read, where they
// wait. The job's name of each ("" where it cannot be read), newest first.
std::vector<std::string> unfinishedJobsWaiting(const std::string& folder);

// The report as the user reads it; empty when there is nothing to tell.
std::string putBackText(const PutBackReport& report);

// Undoes the changes of a file whose commit carries the mark of unit `id`, with
// the mark's removal in the same commit; changes that no longer meet their row
// are passed over and named in `report`'s last job. A file gone since has nothing
// to put back.
void undoCommittedChanges(const FileChanges& file, const std::string& id, PutBackReport& report);

}
