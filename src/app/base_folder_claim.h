// The start's claim on its base folder, made before anything is written there.
// A folder on a network file system is refused: the tables' shared memory and
// locks do not hold between computers, and rows could be lost or damaged. Then
// the folder is locked: two copies of the program working on the same tables
// would lose each other's posts, and one re-creating the scratch tables at its
// opening would pull a table from under the other.
#pragma once
#include "platform/folder_lock.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace app {

class BaseFolderClaim {
public:
    // The network file system a folder lies on, or nothing (platform::folderNetworkFileSystem).
    using NetworkProbe = std::function<std::optional<std::string>(const std::string& folder)>;

    explicit BaseFolderClaim(const QString& folder);
    BaseFolderClaim(const QString& folder, const NetworkProbe& probe);

    // Nothing while the folder is the program's; else the message the start shows
    // before it ends.
    const std::optional<QString>& refusal() const { return m_refusal; }

private:
    std::optional<platform::FolderLock> m_lock;
    // The directory too, where the lock file is held: see the constructor.
    std::optional<platform::FolderLock> m_folderLock;
    std::optional<QString> m_refusal;
};

}
