// The clock makers' programs the clock data window starts: at a logo click, for
// Benzing's serial download, and TauRIS' first use with its club files. Programs
// live at fixed Windows paths, mapped under the base folder; the program folder
// is the base folder. No program is waited for. A missing program gives a message
// naming the path it was looked for at.
#pragma once
#include "clock_types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class ProgramLauncher;
}

namespace clocks {

// The messages to show, in order.
using StartMessages = std::vector<std::string>;

// What a logo click starts, with its messages.
StartMessages startAtLogo(ClockKind kind, platform::ProgramLauncher& launcher, const std::string& baseFolder);

// Deletes from the folder every regular file whose name has a digit third from its
// end (the Unikon race files of an earlier download), through the folder as the
// walk holds it (folder_emptying.h). A file that will not go and a missing folder
// are passed over; nothing outside the folder is touched. A folder the walk does
// not reach (a link on the way that the rule refuses, no permission) removes
// nothing and is told (nothingRemovedText).
std::optional<std::string> cleanUnikonFolder(const std::string& folder);

struct DownloadStart {
    StartMessages messages;
    bool focusPort = false;   // the port field is empty: the focus goes there
};

// "1.  Read Race Data from Clock": with the clock code "Benzing" and a port of
// exactly "1" to "5", opens "gwbasic comms.bas" and then "Topcom.exe" with the port
// digit in double quotes, both in the program folder. Any other port or code does nothing.
DownloadStart startBenzingDownload(const std::string& clockCode, const std::string& port,
                                   platform::ProgramLauncher& launcher, const std::string& programFolder);

std::string missingProgramMessage(const std::string& path);
// A program that is there but would not start (not runnable, no opener for it).
std::string unstartedProgramMessage(const std::string& path);

}
