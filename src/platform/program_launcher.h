// Starting an outside program the way the desktop's "open" does: an item (a program
// or a document) with a list of arguments and a window size, or a link the desktop
// hands to its program for the link's kind. Each argument reaches the program as
// it is given: no command line is ever put together or read by a shell. Nothing
// waits for the program itself; a document or a link waits a moment for the
// desktop's answer on whether a program took it. Tests put a launcher of their own in.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class ShowMode { Normal, Maximised };

enum class LaunchResult {
    Started,   // handed over; what the program then does is not seen
    Missing,   // no file at the item's path
    Failed,    // the item is there but could not be started, or nothing took it
    Refused,   // a program someone else could have put there or changed: not started
};

// What came of opening an item; a refusal says which file, why and the way out.
struct Launch {
    Launch(LaunchResult result, std::string refusal = {}) : result(result), refusal(std::move(refusal)) {}
    LaunchResult result;
    std::string refusal;
    bool operator==(LaunchResult other) const { return result == other; }
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // `item` is a path on this machine (fixed Windows paths already mapped).
    virtual Launch open(const std::string& item, const std::vector<std::string>& arguments, ShowMode show) = 0;
    // A link such as "mailto:...": Failed when it has no scheme or nothing took it.
    // `open` answers Missing for a link, as for anything that is no path.
    virtual LaunchResult openUrl(const std::string& url) = 0;
};

// The desktop's: an executable file runs with the arguments as its own, only
// where the program file rule (program_file.h) takes it, and from the very
// descriptor judged; any other file, and a link, goes to "xdg-open" as its one
// argument, which picks the program for it. The program runs on its own, detached; the window size is left to the
// desktop. xdg-open is given up to two seconds to answer, the caller waiting: an
// exit status other than 0 in that time (3: no program for it, 4: the action
// failed) is Failed; still running then, it is running the program, so Started.
class DesktopLauncher final : public ProgramLauncher {
public:
    Launch open(const std::string& item, const std::vector<std::string>& arguments, ShowMode show) override;
    LaunchResult openUrl(const std::string& url) override;
};

// "scheme:" at the start, the scheme a letter then letters, digits, "+", "-" or ".":
// nothing else is handed on as a link (a leading "-" would read as an option).
bool hasUrlScheme(const std::string& url);

// The program's launcher: the desktop's, unless a test has put its own in.
ProgramLauncher& launcher();
// nullptr puts the desktop's back.
void setLauncher(ProgramLauncher* launcher);

}
