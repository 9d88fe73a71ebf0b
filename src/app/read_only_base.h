// A base folder this user may only read (a folder they may not write, a
// read-only disk): the program starts there to show what it holds. Nothing is
// made, moved or changed in it; the start says so once, and a new organisation
// is refused before anything is written.
#pragma once
#include "platform/change_refusal.h"

#include <QString>
#include <string>

namespace app {

// Why nothing may be written in the base folder: its folder's or its disk's
// reason (isPlaceRefusal), else None. One access check and a stat or two.
platform::ChangeRefusal baseFolderPlace(const std::string& folder);

// The start's one message for a base folder that can only be shown: which, why,
// and the way to write it. Empty for None.
QString onlyShownText(const QString& folder, platform::ChangeRefusal place);

// What a click on an Add label is told there, before anything is asked or written.
QString addRefusedText(const QString& folder, platform::ChangeRefusal place);

}
