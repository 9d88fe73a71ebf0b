#include "application.h"

#include "ui/fixed_formats.h"
#include "ui/guard.h"
#include "ui/screen_room.h"

#include <clocale>
#include <stdexcept>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pavorin"));
    ui::useFixedFormats();
    // The toolkit has just given the C library the desktop's language. Our number texts
    // do not consult it (store/text_format.h); this only guards a library call that
    // might, such as a printf of a number, from writing "2,5" into a file.
    std::setlocale(LC_NUMERIC, "C");
    ui::keepWindowsOnScreen(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Every event passes here, so no wrapper is built around it.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ui::reportUncaught(error);
    } catch (...) {
        ui::reportUncaught(std::runtime_error("Unknown error"));
    }
    return false;
}

}
