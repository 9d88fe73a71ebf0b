// The hold every running program of ours keeps on a table file it has open: a
// lock on a byte of the file that SQLite itself never locks. Whoever takes it
// alone knows that no connection anywhere has the file open, so what lies beside
// it was left by a run that ended and may be settled; a file held elsewhere is
// shared through SQLite's own locking and its live log is never touched. The
// system lets go of it when the process ends, however it ends. Internal to the store.
#pragma once
#include <string>

namespace store {

class OpenLock {
public:
    OpenLock() = default;
    ~OpenLock();
    OpenLock(OpenLock&& other) noexcept;
    OpenLock& operator=(OpenLock&& other) noexcept;
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

    // Alone when nobody else holds the file and SQLite's shared memory beside it
    // shows no connection; else shared, after waiting for one who holds it alone
    // (a settling, a replacement) to finish. EngineError naming `label` when the
    // file cannot be opened.
    static OpenLock take(const std::string& path, const std::string& label);
    // Alone or not at all, without waiting: for a file about to be replaced,
    // moved or deleted.
    static OpenLock takeAlone(const std::string& path, const std::string& label);

    bool held() const { return m_fd >= 0; }
    // The file as it was opened: reading through it closes nothing, so the locks
    // SQLite holds on the file in this process stay (closing any other descriptor
    // of the file would drop them).
    int descriptor() const { return m_fd; }
    bool alone() const { return m_alone; }
    // From alone to shared, once what lay beside the file is settled.
    void share();
    // EngineError when the file, open for writing, has a second name on the disk
    // (a link count above one, as a copy of its folder made with links leaves it;
    // a DOS short name on NTFS is no second name):
    // two programs could then write it at once, each through a log of its own, and
    // one would read its log over the other's rows. Checked before anything of
    // the file is written, its log's replay included.
    void refuseSecondName(const std::string& label) const;
    void release();

private:
    int m_fd = -1;
    bool m_alone = false;
    bool m_writable = false;
};

// Whether a SQLite connection, of any program, has the file's shared memory open.
bool sqliteHasItOpen(const std::string& path);

// The message of a table another program has open, when that stops a change to its file.
std::string inUseElsewhere(const std::string& label);

}
