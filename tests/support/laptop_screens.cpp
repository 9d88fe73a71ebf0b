#include "laptop_screens.h"

#include "ui/screen_room.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

QScreen& screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return *screen;
    throw std::runtime_error(std::string("no screen ") + name + ": run on " + laptopScreensPlatform());
}

}

const char* laptopScreensPlatform() { return "offscreen:configfile=" PAVORIN_TEST_SCREENS; }

QScreen& laptopScreen() { return screenNamed("1366x768"); }

QScreen& monitorScreen() { return screenNamed("1280x1024"); }

QRect usableArea(const QScreen& screen) { return screen.availableGeometry(); }

QRect frameWithTitleBar(const QWidget& window)
{
    QRect frame = window.frameGeometry();
    frame.setTop(std::min(frame.top(), window.geometry().top() - ui::titleBarRoom));
    return frame;
}

QString placeOn(QWidget& window, QScreen& screen)
{
    const bool shown = window.isVisible();
    if (shown)
        window.hide();
    const QRect area = usableArea(screen);
    window.setScreen(&screen);
    window.move(area.topLeft());
    window.show();
    QApplication::processEvents();
    // Its title bar, as a desktop draws it, at the area's top.
    window.move(area.topLeft() + window.frameGeometry().topLeft() - frameWithTitleBar(window).topLeft());
    QApplication::processEvents();
    const QRect frame = frameWithTitleBar(window);
    QStringList past;
    if (frame.left() < area.left())
        past << QStringLiteral("%1 px past the left edge").arg(area.left() - frame.left());
    if (frame.top() < area.top())
        past << QStringLiteral("%1 px past the top").arg(area.top() - frame.top());
    if (frame.right() > area.right())
        past << QStringLiteral("%1 px past the right edge").arg(frame.right() - area.right());
    if (frame.bottom() > area.bottom())
        past << QStringLiteral("%1 px past the bottom").arg(frame.bottom() - area.bottom());
    if (past.isEmpty())
        return {};
    return QStringLiteral("frame %1 x %2 at (%3, %4) on %5: %6")
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.left() - screen.geometry().left())
        .arg(frame.top() - screen.geometry().top())
        .arg(screen.name(), past.join(QStringLiteral(", ")));
}

}
