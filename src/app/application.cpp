#include "application.h"

#include "ui/guard.h"

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pavorin"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ui::runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}
