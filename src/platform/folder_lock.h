// One running program per folder: an exclusive lock, taken without waiting, held
// while the object lives, and let go by the system when the process ends, however
// it ends. A base folder is held through a lock file in it; the file stays, since
// removing it would let a third start lock a new file while the second still
// holds the old. An organisation's folder is held as the directory itself, so
// nothing is added among its tables and any link or new name reaching the same
// directory finds it held.
#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

class FolderLock {
public:
    enum class Status {
        Held,         // this object holds the folder
        Busy,         // another process holds it
        Unreadable,   // the lock file is there and this user may not read it: lockFileOwner() made it
        Failed,       // the lock file or the folder cannot be opened or locked: error() says why
    };

    enum class Target {
        // `fileName` in the folder, made when missing (as any new file there:
        // new_file_mode.h), and locked through a read-only
        // descriptor, so whoever may read it can take it. Where none is there and
        // none can be made (a folder this user may not write, a read-only disk),
        // the directory itself is locked instead.
        LockFile,
        Folder,     // the directory itself, which must exist
    };

    static constexpr const char* fileName = "Pavorin.lock";

    explicit FolderLock(const std::string& folder, Target target = Target::LockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return m_status; }
    const std::string& error() const { return m_error; }
    // What was locked, or tried last: Folder where a lock file was asked for and
    // none could be made.
    Target heldAs() const { return m_target; }
    // The owner of a lock file this user may not read.
    uid_t lockFileOwner() const { return m_owner; }
    // The user whose process holds the lock, where Busy and the system tells (lock_holder.h).
    std::optional<uid_t> holder() const { return m_holder; }

    // Whether this lock, held, is on the directory `folder` reaches (through any
    // link). False for a lock file and for a folder that cannot be looked at.
    bool holdsFolder(const std::string& folder) const;
    // Whether both were taken on one directory, as each opened it: a lock
    // refused as Busy knows the directory it met.
    bool sameFolderAs(const FolderLock& other) const;
    // For a Folder lock: the descriptor of the directory locked (-1 when none)
    // and its real path as the walk reached it.
    int descriptor() const { return m_fd; }
    const std::string& realPath() const { return m_realPath; }

private:
    void openLockFile(const std::string& folder);
    // Opens the folder itself to lock it; error() says why not where the walk refuses it.
    void openFolderItself(const std::string& folder);
    // Opens the lock file there; true when it is refused by name (error() says
    // why), else the descriptor is set or errno says why not.
    bool takeExisting(const std::string& path);
    void lock();

    int m_fd = -1;
    std::string m_realPath;
    Target m_target = Target::LockFile;
    Status m_status = Status::Failed;
    std::string m_error;
    uid_t m_owner = 0;
    std::optional<uid_t> m_holder;
    // The directory locked or met, for a Folder lock; 0 for none.
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

}
