#include "start.h"

#include "THoofWindow.h"
#include "TSplashForm.h"
#include "application.h"
#include "base_folder_claim.h"
#include "ui/messages.h"
#include "window_makers.h"

#include <QDir>

#include <memory>

namespace app {

int run(int argc, char** argv)
{
    Application application(argc, argv);

    // The folder the program starts in is its base folder: on this computer's own
    // disk, and one copy works there at a time.
    const BaseFolderClaim claim(QDir::currentPath());
    if (claim.refusal()) {
        ui::messages().info(*claim.refusal());
        return 1;
    }

    auto splash = std::make_unique<TSplashForm>();
    splash->showNow();

    ui::WindowRegistry registry(persistentWindows());
    ui::setWindows(&registry);
    createProgramWindows(registry);
    splash.reset();

    // The main window's showing step runs as it comes up; nothing else shows until the user acts.
    registry.get<THoofWindow>()->show();
    const int exitCode = application.exec();
    ui::setWindows(nullptr);
    return exitCode;
}

}
