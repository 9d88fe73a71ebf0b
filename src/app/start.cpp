#include "start.h"

#include "THoofWindow.h"
#include "TSplashForm.h"
#include "application.h"
#include "window_registry.h"

#include <memory>

namespace app {

int run(int argc, char** argv)
{
    Application application(argc, argv);

    auto splash = std::make_unique<TSplashForm>();
    splash->showNow();

    WindowRegistry registry;
    setWindows(&registry);
    registry.createAll();
    splash.reset();

    // The main window's showing step runs as it comes up; nothing else shows until the user acts.
    registry.get<THoofWindow>()->show();
    const int exitCode = application.exec();
    setWindows(nullptr);
    return exitCode;
}

}
