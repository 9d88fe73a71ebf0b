/*
 * Puts a shell script named xdg-open first on the PATH, and a desktop launcher in place as the
 * program's, for the lifetime of one object. The script stores its first argument in the object's
 * temporary folder and then exits or keeps looping; takeHanded collects that file. PATH and
 * launcher belong to the whole process, so objects that overlap must end in the reverse order of
 * their making.
 */
#include "stand_in_opener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The stand-in leaves what it was handed beside itself, written whole under
// another name first. One that keeps running ends once its folder is gone.
std::string script(StandInOpener::Answer answer)
{
    std::string text = "#!/bin/sh\n"
                       "exec </dev/null >/dev/null 2>&1\n"
                       "here=$(dirname \"$0\")\n"
                       "printf '%s' \"$1\" > \"$here/handed.part\" && mv \"$here/handed.part\" \"$here/handed\"\n";
    switch (answer) {
    case StandInOpener::Answer::NoProgram:
        return text + "exit 3\n";
    case StandInOpener::Answer::ActionFailed:
        return text + "exit 4\n";
    case StandInOpener::Answer::KeepsRunning:
        // 600 turns of 0.1 s end the loop after about a minute even if the folder stays.
        return text + "n=0\n"
                      "while [ -d \"$here\" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done\n";
    }
    return text;
}

}

StandInOpener::StandInOpener(Answer answer) : m_launcherBefore(&platform::launcher())
{
    const fs::path opener = m_folder / "xdg-open";
    std::ofstream(opener) << script(answer);
    fs::permissions(opener, fs::perms::owner_all);
    if (const char* path = std::getenv("PATH"))
        m_pathBefore = path;
    setenv("PATH", (m_folder.str() + (m_pathBefore ? ":" + *m_pathBefore : std::string())).c_str(), 1);
    platform::setLauncher(&m_desktop);
}

StandInOpener::~StandInOpener()
{
    platform::setLauncher(m_launcherBefore);
    if (m_pathBefore)
        setenv("PATH", m_pathBefore->c_str(), 1);
    else
        unsetenv("PATH");
}

std::string StandInOpener::takeHanded()
{
    const fs::path handed = m_folder / "handed";
    // Polls for up to 500 x 20 ms, about 10 s; with no file by then, nothing is read and the
    // result is "".
    for (int i = 0; i < 500 && !fs::exists(handed); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::stringstream text;
    text << std::ifstream(handed).rdbuf();
    std::error_code ec;
    fs::remove(handed, ec);
    return text.str();
}

}
