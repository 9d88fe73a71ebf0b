// One running program per folder: an exclusive lock, taken without waiting, held
// while the object lives, and let go by the system when the process ends, however
// it ends. A base folder is held through a lock file in it; the file stays, since
// removing it would let a third start lock a new file while the second still
// holds the old. An organisation's folder is held as the directory itself, so
// nothing is added among its tables and any link or new name reaching the same
// directory finds it held.
#pragma once
#include <string>

namespace platform {

class FolderLock {
public:
    enum class Status {
        Held,     // this object holds the folder
        Busy,     // another process holds it
        Failed,   // the lock file or the folder cannot be opened or locked: error() says why
    };

    enum class Target {
        LockFile,   // `fileName` in the folder, made when missing
        Folder,     // the directory itself, which must exist
    };

    static constexpr const char* fileName = "Pavorin.lock";

    explicit FolderLock(const std::string& folder, Target target = Target::LockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return m_status; }
    const std::string& error() const { return m_error; }

    // Whether this lock, held, is on the directory `folder` reaches (through any
    // link). False for a lock file and for a folder that cannot be looked at.
    bool holdsFolder(const std::string& folder) const;

private:
    int m_fd = -1;
    Target m_target = Target::LockFile;
    Status m_status = Status::Failed;
    std::string m_error;
};

}
