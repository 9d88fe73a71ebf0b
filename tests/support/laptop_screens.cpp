#include "laptop_screens.h"

#include "scrolled_content.h"
#include "ui/control_whole.h"
#include "ui/screen_room.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

struct ScreenOf {
    TestScreen which;
    const char* name;   // as screens.json names it
    bool laptop;
};
constexpr ScreenOf screensOf[] = {
    {TestScreen::Laptop1366, "1366x768", true},
    {TestScreen::Laptop1280, "1280x720", true},
    {TestScreen::Monitor1280, "1280x1024", false},
    {TestScreen::Monitor1920, "1920x1080", false},
};

const ScreenOf& of(TestScreen which)
{
    return *std::find_if(std::begin(screensOf), std::end(screensOf), [which](const ScreenOf& s) { return s.which == which; });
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

// The widget a click at the target's centre lands on in `top`, where that is not
// the target nor one of its parts; null when the click reaches the target.
const QWidget* landsOnOther(const QWidget& target, const QWidget& top)
{
    const QWidget* hit = top.childAt(target.mapTo(&top, target.rect().center()));
    if (hit == &target || target.isAncestorOf(hit))
        return nullptr;
    return hit ? hit : &top;
}

// The widget lying over the control's centre, where the user would see the
// control: in the window, or in a scroll area's content (which the area scrolls
// into its view), the area's view then held against what lies over it in turn.
// Null when nothing covers it.
const QWidget* coveringWidget(const QWidget& control, const QWidget& window)
{
    const QWidget* target = &control;
    for (;;) {
        const QWidget* top = target->parentWidget();
        while (top != &window && !scrollAreaShowing(*top))
            top = top->parentWidget();
        if (const QWidget* over = landsOnOther(*target, *top))
            return over;
        if (top == &window)
            return nullptr;
        target = scrollAreaShowing(*top)->viewport();
    }
}

// The widget, or its nearest parent, that has a name of ours: Qt's own parts (a
// grid's view, "qt_scrollarea_viewport") go by the control they belong to.
const QWidget& named(const QWidget& widget, const QWidget& window)
{
    const auto unnamed = [](const QWidget& w) { return w.objectName().isEmpty() || w.objectName().startsWith(QLatin1String("qt_")); };
    const QWidget* at = &widget;
    while (unnamed(*at) && at != &window && at->parentWidget())
        at = at->parentWidget();
    return *at;
}

QString described(const QWidget& control, const QWidget& window, const QWidget* over)
{
    const QPoint at = control.mapTo(&window, QPoint(0, 0));
    QString text = QStringLiteral("%1 (%2) at (%3, %4) %5 x %6")
                       .arg(named(control, window).objectName(), QLatin1String(control.metaObject()->className()))
                       .arg(at.x())
                       .arg(at.y())
                       .arg(control.width())
                       .arg(control.height());
    if (over) {
        const QWidget& overNamed = named(*over, window);
        text += QStringLiteral(" %1 %2 (%3)")
                    .arg(over->isAncestorOf(&control) ? QLatin1String("cut off by its parent in") : QLatin1String("under"),
                         overNamed.objectName(), QLatin1String(overNamed.metaObject()->className()));
    }
    return text;
}

// As QWidget::focusNextPrevChild picks the next stop.
bool isTabStop(const QWidget& w, const QWidget& window)
{
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() && w.isVisibleTo(&window)
        && w.isEnabled() && w.window() == &window;
}

void addControls(const QWidget& w, std::vector<const QWidget*>& controls)
{
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->isWindow())
            continue;
        if (ui::isControl(*child, ui::ChildrenCounted::Shown))
            controls.push_back(child);
        else
            addControls(*child, controls);
    }
}

}

const char* laptopScreensPlatform() { return "offscreen:configfile=" PAVORIN_TEST_SCREENS; }

QScreen& screen(TestScreen which)
{
    const char* name = of(which).name;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return *screen;
    throw std::runtime_error(std::string("no screen ") + name + ": run on " + laptopScreensPlatform());
}

bool isLaptop(TestScreen which) { return of(which).laptop; }

const char* screenName(TestScreen which) { return of(which).name; }

void PrintTo(TestScreen which, std::ostream* out) { *out << screenName(which); }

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
        if (control->width() <= 0 || control->height() <= 0)
            continue;
        if (!reached(*control, window, onScreen))
            unreached << described(*control, window, nullptr);
        else if (const QWidget* over = coveringWidget(*control, window))
            unreached << described(*control, window, over);
    }
    return unreached;
}

QStringList coveredTabStops(const QWidget& window)
{
    QStringList covered;
    if (!window.isVisible())
        return covered;
    for (const QWidget* stop = window.nextInFocusChain(); stop && stop != &window; stop = stop->nextInFocusChain()) {
        if (!isTabStop(*stop, window) || stop->width() <= 0 || stop->height() <= 0)
            continue;
        if (const QWidget* over = coveringWidget(*stop, window))
            covered << described(*stop, window, over);
    }
    return covered;
}

}
