// One running program per base folder: an exclusive lock on a file in the folder,
// taken without waiting, held while the object lives, and let go by the system
// when the process ends, however it ends. The lock file itself stays: removing it
// would let a third start lock a new file while the second still holds the old.
#pragma once
#include <string>

namespace platform {

class FolderLock {
public:
    enum class Status {
        Held,     // this object holds the folder
        Busy,     // another process holds it
        Failed,   // the lock file cannot be made or locked: error() says why
    };

    static constexpr const char* fileName = "Pavorin.lock";

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return m_status; }
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    Status m_status = Status::Failed;
    std::string m_error;
};

}
