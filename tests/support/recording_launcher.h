// A launcher that starts nothing: it records each call, and whether the hourglass
// was up for it, and answers as the desktop would for the item's path (missing
// unless something is there); a link is taken unless told otherwise. It is the
// program's launcher while it lives.
#pragma once
#include "platform/program_launcher.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

class RecordingLauncher final : public platform::ProgramLauncher {
public:
    struct Call {
        std::string item;
        std::vector<std::string> arguments;
        platform::ShowMode show;
    };

    RecordingLauncher() { platform::setLauncher(this); }
    ~RecordingLauncher() override { platform::setLauncher(nullptr); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    platform::Launch open(const std::string& item, const std::vector<std::string>& arguments,
                          platform::ShowMode show) override;
    platform::LaunchResult openUrl(const std::string& url) override;

    std::vector<Call> calls;
    std::set<std::string> unstartable;   // there, but they will not start
    std::vector<std::string> urls;       // every link handed over, taken or not
    bool urlsFail = false;               // no program takes a link
    // Calls of either kind made while the hourglass was not up: the user would
    // have waited for the desktop's answer without being shown to.
    int withoutHourglass = 0;
};

}
