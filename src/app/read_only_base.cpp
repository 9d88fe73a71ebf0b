#include "read_only_base.h"

#include "platform/change_refusal_words.h"
#include "platform/folder_lock.h"
#include "platform/paths.h"

namespace app {

namespace {

// Why, as the rest of a sentence about the folder.
QString folderReasonText(platform::ChangeRefusal place)
{
    return QStringLiteral("it is ") + QString::fromStdString(platform::reasonText(place));
}

// The folder with everything in it, as a table's refusal there would say.
QString wayOutText(const QString& folder, platform::ChangeRefusal place)
{
    const std::string inIt = platform::joinPath(folder.toStdString(), platform::FolderLock::fileName);
    return QString::fromStdString(platform::wayOutText(place, inIt, platform::Reach::Tables, "the folder"))
        + QStringLiteral(" and start the program there.");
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
        .arg(folder, folderReasonText(place), wayOutText(folder, place));
}

QString addRefusedText(const QString& folder, platform::ChangeRefusal place)
{
    return QStringLiteral("No organisation can be added to the base folder %1, since %2: nothing was written. To add "
                          "one, %3")
        .arg(folder, folderReasonText(place), wayOutText(folder, place));
}

}
