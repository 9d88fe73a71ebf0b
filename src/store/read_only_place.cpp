/*
 * Turns the reason a table cannot be changed or made into a message; one function throws it, the
 * other two return the text for the caller to use.
 */
#include "read_only_place.h"

#include "errors.h"
#include "platform/change_refusal_words.h"
#include "platform/folders.h"

namespace store {

std::string readOnlyTableText(const std::string& path, platform::ChangeRefusal place)
{
    return platform::refusedChangeText(place, path,
                                       {"The table " + path, "nothing was written to it", "To write it, ",
                                        platform::Reach::File, "the organisation",
                                        "A table open at the time takes writes once it is opened again."});
}

void refuseTableOnlyRead(const std::string& path)
{
    // Asked at each call and not kept here, so a later call goes by the answer of its own moment.
    if (const platform::ChangeRefusal place = platform::fileChangeRefusal(path); place != platform::ChangeRefusal::None)
        throw EngineError(readOnlyTableText(path, place));
}

std::string missingTableText(const std::string& path, platform::ChangeRefusal place)
{
    // An empty text tells the caller that the place is not what keeps the table from being made.
    if (!platform::isPlaceRefusal(place))
        return {};
    return "The table " + path + " is missing, and it cannot be made because its folder " + platform::folderOf(path)
        + " is " + platform::reasonText(place)
        + ": what needs it cannot be shown, and the rest of the organisation can only be shown. Put the table "
          "back, or copy the organisation to a folder this user may write and open it there.";
}

}
