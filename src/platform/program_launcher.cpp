#include "program_launcher.h"
#include "ascii_case.h"
#include "program_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

ProgramLauncher* installed = nullptr;

// How long xdg-open has to answer. It hands the item on and ends at once; one still
// running after this is running the program itself, which counts as started.
constexpr long long answerWaitNanos = 2'000'000'000;

long long monotonicNanos()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// In the forked child: whether `pid` ended with anything but 0 within the wait.
// Only async-signal-safe calls here, as in any forked copy of a threaded process.
bool answeredFailure(pid_t pid)
{
    const long long deadline = monotonicNanos() + answerWaitNanos;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid)
            return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if ((got < 0 && errno != EINTR) || monotonicNanos() >= deadline)
            return false;
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

enum class Spawn {
    Program,   // run from its judged descriptor; it runs on and what it does later is not seen
    Opener,    // xdg-open, found on the PATH; its exit status within the wait decides
};

// Runs `path` with `argv` in a grandchild that belongs to no one here: the child
// forks it and ends, at once or, for an awaited answer, when the grandchild has
// ended or the wait is over, so the only wait is for that child and no finished
// program is ever left behind unreaped. A pipe closed on exec tells whether the
// exec itself worked: the grandchild writes to it only when exec fails. Between
// fork and exec only calls that are safe in a forked copy of a threaded process
// are made.
bool spawnDetached(const std::string& path, const std::vector<std::string>& args, Spawn spawn, int program = -1)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int execFailed[2];
    if (pipe2(execFailed, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(execFailed[0]);
        close(execFailed[1]);
        return false;
    }
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            if (spawn == Spawn::Opener) {
                execvp(path.c_str(), argv.data());
            } else {
                // The kernel hands a script's interpreter "/dev/fd/N" to read it by,
                // so the descriptor stays open across this one exec (it is O_PATH:
                // the program can do nothing more with it than with its own name).
                // That needs /proc: without it a script does not start, and is told
                // as a program that cannot be started.
                fcntl(program, F_SETFD, 0);
                execveat(program, "", argv.data(), environ, AT_EMPTY_PATH);
            }
            const char failed = 1;
            [[maybe_unused]] const ssize_t written = write(execFailed[1], &failed, 1);
            _exit(127);
        }
        if (grandchild < 0)
            _exit(1);
        _exit(spawn == Spawn::Opener && answeredFailure(grandchild) ? 2 : 0);
    }
    close(execFailed[1]);
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    bool started = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (started) {
        // End of file: the exec closed the pipe. A byte: the exec failed.
        char failed = 0;
        ssize_t got;
        while ((got = read(execFailed[0], &failed, 1)) < 0 && errno == EINTR) {
        }
        started = got == 0;
    }
    close(execFailed[0]);
    return started;
}

// xdg-open exits 0 when it found a program for the item and handed it on; 3 (no
// program for it), 4 (the action failed) or any other status is a failed start.
bool handToOpener(const std::string& item)
{
    return spawnDetached("xdg-open", {"xdg-open", item}, Spawn::Opener);
}

}

Launch DesktopLauncher::open(const std::string& item, const std::vector<std::string>& arguments, ShowMode)
{
    const ProgramFile file = openProgramFile(item);
    if (!file.refusal.empty())
        return {LaunchResult::Refused, file.refusal};
    if (file.missing || !file.fd.valid())
        return LaunchResult::Missing;
    bool started;
    if (file.program) {
        std::vector<std::string> args{item};
        args.insert(args.end(), arguments.begin(), arguments.end());
        started = spawnDetached(item, args, Spawn::Program, file.fd.get());
    } else {
        started = handToOpener(item);
    }
    return started ? LaunchResult::Started : LaunchResult::Failed;
}

bool hasUrlScheme(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !isAsciiLetter(url[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char ch = url[i];
        if (!isAsciiLetterOrDigit(ch) && ch != '+' && ch != '-' && ch != '.')
            return false;
    }
    return true;
}

LaunchResult DesktopLauncher::openUrl(const std::string& url)
{
    if (!hasUrlScheme(url))
        return LaunchResult::Failed;
    return handToOpener(url) ? LaunchResult::Started : LaunchResult::Failed;
}

ProgramLauncher& launcher()
{
    static DesktopLauncher desktop;
    return installed ? *installed : desktop;
}

void setLauncher(ProgramLauncher* launcher) { installed = launcher; }

}
