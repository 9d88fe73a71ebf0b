#include "recording_launcher.h"

#include <QCursor>
#include <QGuiApplication>

#include <filesystem>

namespace testsupport {

namespace {

bool hourglassUp()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}

platform::Launch RecordingLauncher::open(const std::string& item, const std::vector<std::string>& arguments,
                                         platform::ShowMode show)
{
    calls.push_back({item, arguments, show});
    withoutHourglass += hourglassUp() ? 0 : 1;
    std::error_code ec;
    if (!std::filesystem::exists(item, ec))
        return platform::LaunchResult::Missing;
    return unstartable.count(item) ? platform::LaunchResult::Failed : platform::LaunchResult::Started;
}

platform::LaunchResult RecordingLauncher::openUrl(const std::string& url)
{
    urls.push_back(url);
    withoutHourglass += hourglassUp() ? 0 : 1;
    return urlsFail ? platform::LaunchResult::Failed : platform::LaunchResult::Started;
}

}
