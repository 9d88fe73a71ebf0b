#include "read_only_place.h"

#include "errors.h"
#include "platform/change_refusal_words.h"
#include "platform/folders.h"

namespace store {

std::string readOnlyTableText(const std::string& path, platform::ChangeRefusal place)
{
    const std::string reopened = "A table open at the time takes writes once it is opened again.";
    const std::string folder = platform::folderOf(path);
    const std::string wayOut = platform::wayOutText(place, path, platform::Reach::File, "the organisation");
    switch (place) {
    case platform::ChangeRefusal::FileMarkedByMode:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, " + wayOut + ". "
            + reopened;
    case platform::ChangeRefusal::FileMarkedByAttribute:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, " + wayOut + "\n"
            + reopened;
    case platform::ChangeRefusal::FileNotPermitted:
        return "The table " + path + " may not be written by this user (its permissions leave them out): nothing "
               "was written to it. To write it, " + wayOut + ". " + reopened;
    case platform::ChangeRefusal::FolderMarked:
        return "The table " + path + " is in the folder " + folder + ", which is "
            + platform::placeReasonText(place) + ": nothing was written to it. To write it, " + wayOut
            + ". " + reopened;
    case platform::ChangeRefusal::FolderNotPermitted:
        return "The table " + path + " is in the folder " + folder + ", in which this user may not write (its "
               "permissions leave them out): nothing was written to it. To write it, " + wayOut
            + ". " + reopened;
    case platform::ChangeRefusal::DiskReadOnly:
        return "The table " + path + " is " + platform::placeReasonText(place) + ": nothing was written to it. To "
               "write it, " + wayOut + ". " + reopened;
    case platform::ChangeRefusal::None:
        break;
    }
    return {};
}

void refuseTableOnlyRead(const std::string& path)
{
    if (const platform::ChangeRefusal place = platform::fileChangeRefusal(path); place != platform::ChangeRefusal::None)
        throw EngineError(readOnlyTableText(path, place));
}

std::string missingTableText(const std::string& path, platform::ChangeRefusal place)
{
    const std::string where = place == platform::ChangeRefusal::DiskReadOnly
        ? "its folder is on a disk that is read-only"
        : "its folder " + platform::folderOf(path) + " is read-only for this user";
    if (!platform::isPlaceRefusal(place))
        return {};
    return "The table " + path + " is missing, and it cannot be made because " + where
        + ": what needs it cannot be shown, and the rest of the organisation can only be shown. Put the table "
          "back, or copy the organisation to a folder this user may write and open it there.";
}

}
