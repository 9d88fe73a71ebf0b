#include "start.h"

#include "THoofWindow.h"
#include "TSplashForm.h"
#include "application.h"
#include "window_makers.h"

#include <memory>

namespace app {

int run(int argc, char** argv)
{
    Application application(argc, argv);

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
