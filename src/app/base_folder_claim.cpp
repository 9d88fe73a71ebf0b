#include "base_folder_claim.h"

#include "platform/network_folder.h"

namespace app {

namespace {

std::optional<QString> lockRefusal(const platform::FolderLock& lock, const QString& folder)
{
    switch (lock.status()) {
    case platform::FolderLock::Status::Held:
        return std::nullopt;
    case platform::FolderLock::Status::Busy:
        return QStringLiteral("The folder %1 is in use by another copy of the program. This copy ends.").arg(folder);
    case platform::FolderLock::Status::Failed:
        break;
    }
    return QStringLiteral("The folder %1 cannot be used by the program: %2. The program ends.")
        .arg(folder, QString::fromStdString(lock.error()));
}

}

BaseFolderClaim::BaseFolderClaim(const QString& folder) : BaseFolderClaim(folder, platform::folderNetworkFileSystem)
{
}

BaseFolderClaim::BaseFolderClaim(const QString& folder, const NetworkProbe& probe)
{
    const std::string path = folder.toStdString();
    // Checked before the lock file is made, so a refused folder is left untouched.
    if (const auto network = probe(path)) {
        m_refusal = QStringLiteral("The folder %1 lies on a network file system (%2). Over a network the "
                                   "program's tables could lose or damage rows, so it keeps them on this "
                                   "computer's own disk only: start it in a folder there (copy this folder there "
                                   "first to keep its data). The program ends.")
                        .arg(folder, QString::fromStdString(*network));
        return;
    }
    m_lock.emplace(path);
    m_refusal = lockRefusal(*m_lock, folder);
}

}
