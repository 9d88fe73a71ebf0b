#include "program_launcher.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

ProgramLauncher* installed = nullptr;

// Runs `path` with `argv` in a grandchild that belongs to no one here: the child
// forks it and ends at once, so the only wait is for that short-lived child and no
// finished program is ever left behind unreaped. Between fork and exec only calls
// that are safe in a forked copy of a threaded process are made.
bool spawnDetached(const std::string& path, const std::vector<std::string>& args, bool searchPath)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            if (searchPath)
                execvp(path.c_str(), argv.data());
            else
                execv(path.c_str(), argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}

LaunchResult DesktopLauncher::open(const std::string& item, const std::vector<std::string>& arguments, ShowMode)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(item, ec);
    if (ec || !fs::exists(status))
        return LaunchResult::Missing;
    const bool executable = fs::is_regular_file(status) && access(item.c_str(), X_OK) == 0;
    bool started;
    if (executable) {
        std::vector<std::string> args{item};
        args.insert(args.end(), arguments.begin(), arguments.end());
        started = spawnDetached(item, args, false);
    } else {
        started = spawnDetached("xdg-open", {"xdg-open", item}, true);
    }
    return started ? LaunchResult::Started : LaunchResult::Failed;
}

ProgramLauncher& launcher()
{
    static DesktopLauncher desktop;
    return installed ? *installed : desktop;
}

void setLauncher(ProgramLauncher* launcher) { installed = launcher; }

}
