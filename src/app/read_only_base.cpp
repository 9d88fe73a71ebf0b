#include "read_only_base.h"

#include "platform/folder_lock.h"
#include "platform/paths.h"

namespace app {

namespace {

// Why, as the rest of a sentence about the folder.
QString reasonText(platform::ChangeRefusal place)
{
    return place == platform::ChangeRefusal::DiskReadOnly
        ? QStringLiteral("it is on a disk that is read-only (mounted read-only or write-protected)")
        : QStringLiteral("it is a folder this user may not write in");
}

QString wayOutText(platform::ChangeRefusal place)
{
    return place == platform::ChangeRefusal::DiskReadOnly
        ? QStringLiteral("mount the disk for writing or take off its write protection, or copy the folder to a "
                         "writable disk and start the program there.")
        : QStringLiteral("make the folder and everything in it writable for this user (chmod -R u+w on it, as its "
                         "owner; g+w for a group this user is in), or copy the folder to a folder this user may "
                         "write and start the program there.");
}

}

platform::ChangeRefusal baseFolderPlace(const std::string& folder)
{
    // The folder's and its disk's reasons only: a lock file marked read-only in a
    // writable folder leaves the folder to be written.
    const platform::ChangeRefusal place = platform::fileChangeRefusal(platform::joinPath(folder, platform::FolderLock::fileName));
    return platform::isPlaceRefusal(place) ? place : platform::ChangeRefusal::None;
}

QString onlyShownText(const QString& folder, platform::ChangeRefusal place)
{
    if (!platform::isPlaceRefusal(place))
        return {};
    return QStringLiteral("The base folder %1 can only be shown: %2. The program shows what it holds and "
                          "adds or changes nothing in it. To write in it, %3")
        .arg(folder, reasonText(place), wayOutText(place));
}

QString addRefusedText(const QString& folder, platform::ChangeRefusal place)
{
    return QStringLiteral("No organisation can be added to the base folder %1, since %2: nothing was written. To add "
                          "one, %3")
        .arg(folder, reasonText(place), wayOutText(place));
}

}
