// A job's unit on the raw side, as the store's job unit holds its files: each
// file the job writes stays open with one transaction from its first write to
// the job's end, and every one commits then. A pass written for jobs with and
// without a unit begins its work with RawTransaction, which inside a unit is
// part of it.
#pragma once
#include "raw_file.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

// A pass's transaction: begun here unless the connection already has one open
// (a unit's), which then commits it with the rest of the job.
class RawTransaction {
public:
    explicit RawTransaction(sqlite3* db);
    void commit();   // COMMIT only when begun here

private:
    sqlite3* m_db;
    bool m_own;
};

class RawUnit {
public:
    RawUnit() = default;
    RawUnit(const RawUnit&) = delete;
    RawUnit& operator=(const RawUnit&) = delete;
    // Unless committed, the files close with their transactions, which rolls them back.
    ~RawUnit();

    // The file at `path`, opened at the first call and kept open until the unit
    // ends, so the job reads its own writes through one connection.
    RawFile& open(const std::string& path);
    // The file at `path` when the unit has opened it, else nothing.
    RawFile* held(const std::string& path) const;
    // A file the caller opened, kept open from now until the unit ends.
    RawFile& keep(std::unique_ptr<RawFile> file);
    // The connection's transaction begins now unless one is open; it commits with the unit.
    void join(sqlite3* db);
    // Commits every file that joined, in the order they joined.
    void commit();

    // For a baseline that serves jobs with and without a unit: the file through
    // `unit` when there is one, else opened into `own` for the caller's scope.
    static RawFile& open(RawUnit* unit, std::optional<RawFile>& own, const std::string& path);

private:
    std::map<std::string, std::unique_ptr<RawFile>> m_open;
    std::vector<std::unique_ptr<RawFile>> m_kept;
    std::vector<sqlite3*> m_joined;
};

}
