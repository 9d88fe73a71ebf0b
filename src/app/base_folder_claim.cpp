#include "base_folder_claim.h"

#include "platform/change_refusal_words.h"
#include "platform/network_folder.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

#include <cerrno>

namespace app {

namespace {

using platform::FolderLock;

// A lock file this user may not read: made by hand, or by another program with
// a mode of its own. Whoever may change it is named, with what to do.
QString unreadableLockText(const FolderLock& lock, const QString& folder)
{
    const QString file = QString::fromStdString(platform::joinPath(folder.toStdString(), FolderLock::fileName));
    const QString who = QString::fromStdString(platform::ownerOrRootText(lock.lockFileOwner(), "its owner"));
    return QStringLiteral("The lock file %1 may not be read by this user, so the program cannot tell whether another "
                          "copy of it works in the folder %2: %3 can let every user read it (chmod a+r on it); or, "
                          "while no copy of the program runs in the folder, anyone who may write in the folder can "
                          "remove it. The program ends.")
        .arg(file, folder, who);
}

// Another copy holds the folder: whose, where the system tells, and what to do.
QString inUseText(const FolderLock& lock, const QString& folder)
{
    return QString::fromStdString(platform::inUseText(folder.toStdString(), lock.holder()))
        + QStringLiteral(". Close the program there, then start it here again. This copy ends.");
}

std::optional<QString> lockRefusal(const FolderLock& lock, const QString& folder)
{
    switch (lock.status()) {
    case FolderLock::Status::Held:
        return std::nullopt;
    case FolderLock::Status::Busy:
        return inUseText(lock, folder);
    case FolderLock::Status::Unreadable:
        return unreadableLockText(lock, folder);
    case FolderLock::Status::Failed:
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
    // Held from here on: every path under it is walked from this descriptor
    // (platform/path_walk.h). A way to it through a link the rule refuses ends
    // the start by name.
    if (!platform::holdBaseFolder(path) && errno == EPERM) {
        std::string why;
        platform::walkedPath(path + "/", &why);
        if (!why.empty() && why.back() == '.')
            why.pop_back();
        m_refusal = QStringLiteral("The folder %1 cannot be used by the program: %2. The program ends.")
                        .arg(folder, QString::fromStdString(why));
        return;
    }
    m_lock.emplace(path);
    m_refusal = lockRefusal(*m_lock, folder);
    if (m_refusal || m_lock->heldAs() == FolderLock::Target::Folder)
        return;
    // A start that could make no lock file (a folder this user may only read)
    // holds the directory itself. A start that may write the folder would make
    // the lock file, never see that lock, and write the tables the other copy
    // reads as files nobody changes; so every start holds the directory too, once
    // it holds the file: of two starts, one finds the other's lock.
    m_folderLock.emplace(path, FolderLock::Target::Folder);
    m_refusal = lockRefusal(*m_folderLock, folder);
}

}
