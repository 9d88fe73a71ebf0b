// The process-wide side of the store: aliases registered for this run only,
// closing every open table at once, and file operations on table files that
// first let go of whatever the program holds on the file.
#pragma once
#include <string>
#include <vector>

namespace store {

class Table;

enum class Driver { Paradox, Dbase };

// The page cache each open table file may fill, in KiB: a large race file's
// pages fit, so a walk that writes rows out of storage order reads each once.
constexpr int pageCacheKiB = 32768;
// Log frames a table file gathers before they are folded back into it: folding
// back less often keeps a long run of single-row posts cheap.
constexpr int foldBackFrames = 8192;

class Engine {
public:
    static Engine& instance();

    bool hasAlias(const std::string& name) const;
    // Replaces an alias of the same name. Throws EngineError when the folder name is empty.
    void addAlias(const std::string& name, const std::string& folder, Driver driver = Driver::Paradox);
    void deleteAlias(const std::string& name);          // unknown name: nothing happens
    std::string aliasFolder(const std::string& name) const;   // "" when unknown
    Driver aliasDriver(const std::string& name) const;
    // Places the named tables of the alias in `folder` instead of the alias's
    // own: where the tables an opening makes anew cannot be made beside the
    // others, every table object bound to the alias and one of these names
    // reaches the copy there. Names are matched without regard to case, with or
    // without ".db". The placing goes with the alias (deleteAlias, addAlias of
    // that name, closeAll).
    void placeTablesAside(const std::string& alias, const std::string& folder, const std::vector<std::string>& tables);
    // The folder the alias's table of that name lies in: the alias's own unless placed aside.
    std::string tableFolder(const std::string& alias, const std::string& table) const;
    // Aliases live for the running program only, so there is nothing to store.
    void saveConfiguration() {}

    // Closes every open table object (an unposted edit is dropped) and forgets every alias.
    void closeAll();

    // Table objects register themselves so closeAll can reach them.
    void attach(Table* table);
    void detach(Table* table);
    // The open table objects on the file at this path. Each open object knows its
    // file's key, so the look-up costs no file-system call per object: moving or
    // copying a season's files while its windows hold their tables stays cheap.
    std::vector<Table*> tablesOn(const std::string& filePath) const;

private:
    Engine() = default;
    struct Alias {
        std::string name, folder;
        Driver driver;
        std::string asideFolder;
        std::vector<std::string> asideTables;
    };
    const Alias* findAlias(const std::string& name) const;
    std::vector<Alias> m_aliases;
    std::vector<Table*> m_tables;
};

inline Engine& engine() { return Engine::instance(); }

// Copy, move and delete of table files (and other files) from inside the program.
// A table file the program holds open is checkpointed before a copy, and closed
// in every table object before a move or delete; one a transaction holds is
// neither moved nor deleted. A copy (and a move onto another disk) is written
// beside its target and renamed over it once whole and on disk: one that fails
// leaves the earlier target as it was, with what lay beside it, and nothing
// beside it of its own; a copy onto the source itself does nothing. A copy (and a
// move onto another disk) onto a file its owner marked read-only, or into a folder
// marked so, is refused before anything is written, naming it read-only, and one
// onto a file this user may not otherwise write saying so; one from a table only
// read where it lies (read_only_place.h) whose log beside it holds a commit is
// refused by name, the main file alone lacking the log's rows. A table file
// that may only be read where it lies (marked read-only, one this user may not
// write, in a folder or on a disk that takes no write) is neither deleted nor
// moved, and nothing is moved onto it (file_placing.h), whoever runs. A file
// moved or put in place over an earlier one takes what that one had (mode, owner,
// group, ACL); a move that fails leaves both files as they were. Each throws EngineError naming the path on failure (DiskFull naming the
// folder when the disk is full; NameNotConfirmed when the copy is in place but
// the folder's sync failed); deleteTableFile returns false instead when asked to
// pass over.
// `fromFile`, when given, is `from` already opened for reading (platform::openFile)
// and judged by the caller: the copy reads that descriptor, never the name again.
// Without it the source is opened through the walk (path_walk.h), a link another
// user could have laid refused by name ("Cannot open file " and the path, then why).
void copyTableFile(const std::string& from, const std::string& to, int fromFile = -1);
// A copy that is one step of a longer job, which removes it should the job fail:
// a copy whose name is not confirmed on disk has its folder synced once more, and
// is told as a copy that failed (DiskFull or EngineError) when that fails too.
void copyTableFileAside(const std::string& from, const std::string& to, int fromFile = -1);
void moveTableFile(const std::string& from, const std::string& to);
// As moveTableFile, for the entry `name` of the held folder `fromFolder` (at the
// path `from`) into the held folder `toFolder` under the same name (at `to`),
// never over what lies there: false, nothing moved, when `toFolder` holds that
// name already, however briefly it was free before. No copy onto another disk:
// EngineError when the system refuses the rename.
bool moveTableFileToFreeName(int fromFolder, int toFolder, const std::string& name, const std::string& from,
                             const std::string& to);
bool deleteTableFile(const std::string& path, bool throwOnFailure = true);
// As deleteTableFile(path, false), for the entry `name` of a folder the caller
// holds open (platform::openFolder): it goes by its name in that folder
// (unlinkat), never by a path that may by now lead elsewhere, and what lies
// beside it is left to the caller, being entries of the same folder. `path`
// names it for the checks and the lock. False when it stays.
bool deleteTableFileIn(int folder, const std::string& name, const std::string& path);
// True for a log or journal the store set aside beside a table, unread, and
// told the user it keeps: whatever deletes a table's files passes over it.
bool isSetAsideFile(const std::string& fileName);
// Puts the table file written aside at `from` in the place of `to` in one rename,
// once it is on disk: a run killed at any moment leaves `to` as it was or as
// `from` is, whole. Refused while a table object or a transaction holds `to`, or
// another program has either file open, and by name, before anything is
// written, when `to` or its folder is marked read-only or this user may not
// write `to`. The file put in place has what `to` had: mode, owner, group, ACL.
void replaceTableFile(const std::string& from, const std::string& to);

}
