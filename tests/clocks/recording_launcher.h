// A launcher that starts nothing: it records each call and answers as the desktop
// would for the item's path (missing unless something is there). It is the
// program's launcher while it lives.
#pragma once
#include "platform/program_launcher.h"

#include <set>
#include <string>
#include <vector>

namespace clocktest {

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

    platform::LaunchResult open(const std::string& item, const std::vector<std::string>& arguments,
                                platform::ShowMode show) override;

    std::vector<Call> calls;
    std::set<std::string> unstartable;   // there, but they will not start
};

}
