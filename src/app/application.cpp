/*
 * Sets the program-wide formats and window placement once at construction, then stands between Qt
 * and the event handlers, turning what they throw into a report.
 */
#include "application.h"

#include "ui/fixed_formats.h"
#include "ui/guard.h"
#include "ui/screen_room.h"

#include <stdexcept>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pavorin"));
    ui::useFixedFormats();
    ui::keepLibraryNumbersAndMessagesPlain();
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
    // An event whose handler threw is reported to Qt as not handled.
    return false;
}

}
