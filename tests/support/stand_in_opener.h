// A stand-in "xdg-open" first on the PATH while it lives, and the desktop's own
// launcher as the program's, so a hand-off goes the whole way it goes on a desktop
// and gets the answer the test asks for. The PATH and the launcher before it come
// back when it goes.
#pragma once
#include "platform/program_launcher.h"
#include "temp_folder.h"

#include <optional>
#include <string>

namespace testsupport {

class StandInOpener {
public:
    enum class Answer {
        NoProgram,      // exits 3: no program for the item
        ActionFailed,   // exits 4: the program's start failed
        KeepsRunning,   // runs on past the launcher's wait, as when it runs the program itself
    };

    explicit StandInOpener(Answer answer);
    ~StandInOpener();
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The one argument of the stand-in's latest run, taken so that the next run's
    // is not mistaken for it; "" when it did not run. A run that keeps going writes
    // it as it starts, so this waits a while for it.
    std::string takeHanded();

private:
    TempFolder m_folder;
    std::optional<std::string> m_pathBefore;   // nullopt: PATH was unset
    platform::ProgramLauncher* m_launcherBefore;
    platform::DesktopLauncher m_desktop;
};

}
