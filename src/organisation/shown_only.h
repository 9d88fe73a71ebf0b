// What the user is told, once at the opening, of an organisation that can only be
// shown: why (its folder, its disk, or its tables marked read-only), what is
// refused, and the way to write it; with any job a kill left unfinished there,
// which cannot be put back until the organisation can be written.
#pragma once
#include "platform/change_refusal.h"

#include <string>
#include <vector>

namespace organisation {

// The tables of a folder this user may not change (marked read-only, or not
// writable for this user), of all the table files in it.
struct MarkedTables {
    int marked = 0;
    int all = 0;
};
// One look at each table file of the folder: for a folder whose register of
// tables is marked, so only on an opening that can only show.
MarkedTables markedTables(const std::string& folder);

// Why the organisation in `folder` can only be shown (in part, where only some
// of its tables are marked), as one sentence naming it; "" for None.
std::string shownOnlyWhyText(const std::string& folder, platform::ChangeRefusal why, const MarkedTables& marked);
// The way to change it, as a sentence that starts with a space: " To change it,
// <the way out of why for its tables>, then open it again."; "" for None.
std::string shownOnlyWayOutText(const std::string& folder, platform::ChangeRefusal why);

// The message for the organisation in `folder`, shown only for `why` (never
// None); `marked` counts its marked tables where `why` is a mark, and
// `waitingJobs` names the unfinished jobs that wait there ("" for a name that
// cannot be read).
std::string shownOnlyText(const std::string& folder, platform::ChangeRefusal why, const MarkedTables& marked,
                          const std::vector<std::string>& waitingJobs);

}
