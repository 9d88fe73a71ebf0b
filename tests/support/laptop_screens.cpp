#include "laptop_screens.h"

#include "scrolled_content.h"
#include "ui/screen_room.h"

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

QScreen& screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return *screen;
    throw std::runtime_error(std::string("no screen ") + name + ": run on " + laptopScreensPlatform());
}

// A whole a user reaches as one: a widget with nothing visible inside it, or a
// compound control whose parts are its own.
bool isControl(const QWidget& w)
{
    if (qobject_cast<const QScrollArea*>(&w))
        return false;
    if (qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QComboBox*>(&w))
        return true;
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            return false;
    return true;
}

// True when the control lies whole inside the window's part on screen, or inside
// the content of a scroll area whose view is reached in turn.
bool reached(const QWidget& control, const QWidget& window, const QRect& onScreen)
{
    const QWidget* at = &control;
    QRect rect = control.rect();
    while (at != &window) {
        if (const QScrollArea* area = scrollAreaShowing(*at)) {
            if (!at->rect().contains(rect))
                return false;
            at = area->viewport();
            rect = at->rect();
            continue;
        }
        rect.translate(at->pos());
        at = at->parentWidget();
    }
    return onScreen.contains(rect);
}

void addControls(const QWidget& w, std::vector<const QWidget*>& controls)
{
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->isWindow())
            continue;
        if (isControl(*child))
            controls.push_back(child);
        else
            addControls(*child, controls);
    }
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
    return outsideOf(window, screen);
}

QString outsideOf(const QWidget& window, const QScreen& screen)
{
    const QRect area = usableArea(screen);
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

QStringList unreachableControls(const QWidget& window)
{
    QStringList unreached;
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible())
        return unreached;
    const QRect onScreen = window.rect() & usableArea(*screen).translated(-window.geometry().topLeft());
    std::vector<const QWidget*> controls;
    addControls(window, controls);
    for (const QWidget* control : controls) {
        if (control->width() <= 0 || control->height() <= 0 || reached(*control, window, onScreen))
            continue;
        const QPoint at = control->mapTo(&window, QPoint(0, 0));
        QString name = control->objectName();
        for (const QWidget* named = control; name.isEmpty() && named != &window; named = named->parentWidget())
            name = named->objectName();
        unreached << QStringLiteral("%1 (%2) at (%3, %4) %5 x %6")
                         .arg(name, QLatin1String(control->metaObject()->className()))
                         .arg(at.x())
                         .arg(at.y())
                         .arg(control->width())
                         .arg(control->height());
    }
    return unreached;
}

}
