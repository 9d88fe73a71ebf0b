/*
 * Turns the state of an already attempted folder lock into either permission to start or the text
 * that tells the user why the program ends.
 */
#include "start_lock.h"

namespace app {

std::optional<QString> startRefusal(const platform::FolderLock& lock, const QString& folder)
{
    switch (lock.status()) {
    case platform::FolderLock::Status::Held:
        return std::nullopt;
    case platform::FolderLock::Status::Busy:
        return QStringLiteral("The folder %1 is in use by another copy of the program. This copy ends.").arg(folder);
    case platform::FolderLock::Status::Failed:
        break;
    }
    // Both values go into one arg() call, so a folder whose name contains "%2" is not itself
    // filled in.
    return QStringLiteral("The folder %1 cannot be used by the program: %2. The program ends.")
        .arg(folder, QString::fromStdString(lock.error()));
}

}
