/*
 * Each call is logged before the path is looked up, so missing and unstartable items are recorded
 * too.
 */
#include "recording_launcher.h"

#include <filesystem>

namespace clocktest {

platform::LaunchResult RecordingLauncher::open(const std::string& item, const std::vector<std::string>& arguments,
                                               platform::ShowMode show)
{
    calls.push_back({item, arguments, show});
    std::error_code ec;
    // The error_code overload reports a failed lookup as not there instead of throwing.
    if (!std::filesystem::exists(item, ec))
        return platform::LaunchResult::Missing;
    return unstartable.count(item) ? platform::LaunchResult::Failed : platform::LaunchResult::Started;
}

}
