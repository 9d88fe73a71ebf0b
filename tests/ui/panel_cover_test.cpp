// The panel cover's own contract, in a small window of three stacked panels: what
// a panel in front covers is hidden and comes back with its value and its room,
// the focus leaves it for the window, what the window itself hides stays hidden,
// what the window shows while it is covered is hidden at once, wholly, and a panel
// sent back, moved or resized covers and uncovers as it then lies.
#include "ui/panel_cover.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The rectangle is in the parent's coordinates, and the parent owns the new widget and deletes it.
template <class W>
W* placed(QWidget& parent, QRect at)
{
    auto* w = new W(&parent);
    w->setGeometry(at);
    return w;
}

// `back` holds two edits; `front` lies over the upper one only, `over` over all
// of `back`. Both are hidden until a case brings them in front.
struct Harness {
    // Declared first because the panels below are built as its children; it also deletes them, so
    // the raw pointers need no cleanup.
    QWidget window;
    QFrame* back = placed<QFrame>(window, {10, 10, 200, 100});
    // Placed inside `back`, which starts at y 10, the upper edit spans y 20 to 40 of the window
    // and the lower one 70 to 90. `front` spans 10 to 50, so it takes in the first and misses the
    // second.
    QLineEdit* upper = placed<QLineEdit>(*back, {10, 10, 80, 20});
    QLineEdit* lower = placed<QLineEdit>(*back, {10, 60, 80, 20});
    QFrame* front = placed<QFrame>(window, {10, 10, 200, 40});
    QFrame* over = placed<QFrame>(window, {10, 10, 200, 100});

    Harness()
    {
        window.resize(300, 200);
        // Hidden explicitly, since window.show() below would otherwise show both along with the
        // other children.
        front->hide();
        over->hide();
        upper->setText(QStringLiteral("17"));
        (new ui::PanelCover(window))->watch(window, {back, front, over});
        // Needed for every visibility check: a child of a window that is not shown is never
        // visible, even when it is not hidden itself.
        window.show();
        window.activateWindow();
    }
};

// Hidden and not shown, or shown: never the one without the other.
std::string state(const char* name, const QWidget& w, bool hidden)
{
    // isHidden() tells only of the widget's own flag, while isVisible() also needs every parent
    // shown. A control inside a hidden panel thus fails the second test when it is expected to be
    // shown.
    if (w.isHidden() != hidden)
        return std::string(" ") + name + (hidden ? " is not hidden;" : " is hidden;");
    if (w.isVisible() == hidden)
        return std::string(" ") + name + (hidden ? " is hidden and still visible;" : " is shown and not visible;");
    return "";
}

// A widget that retains its size when hidden keeps its place in a layout, so its neighbours do not
// move into the gap.
std::string roomKept(const QWidget& w, bool want)
{
    return w.sizePolicy().retainSizeWhenHidden() == want ? "" : want ? " its room is not kept;" : " its room stays kept;";
}

TEST(PanelCover, Contract)
{
    // A case returns its complaints joined into one string, each starting with a space; an empty
    // string is a pass.
    struct Case {
        const char* what;
        // Acts as the window would and says what is wrong at each step.
        std::function<std::string(Harness&)> run;
    };
    const Case cases[] = {
        {"a covered control is hidden, its room kept, and back with its value",
         [](Harness& h) {
             ui::showInFront(*h.front);
             std::string wrong = state("the upper edit", *h.upper, true) + state("the lower edit", *h.lower, false)
                 + roomKept(*h.upper, true);
             // Hiding the front panel is what uncovers the edit. The size policy must go back too,
             // or the edit would hold its room at a later hide by the window.
             h.front->hide();
             return wrong + state("the upper edit, uncovered,", *h.upper, false) + roomKept(*h.upper, false)
                 + (h.upper->text() == "17" ? "" : " its value is lost;");
         }},
        {"a panel covered whole is hidden whole",
         [](Harness& h) {
             ui::showInFront(*h.over);
             std::string wrong = state("the back panel", *h.back, true);
             h.over->hide();
             // The upper edit is checked as well, because a panel that came back without its
             // controls would pass on its own state alone.
             return wrong + state("the back panel, uncovered,", *h.back, false) + state("the upper edit", *h.upper, false);
         }},
        {"a control the window hides while covered stays hidden",
         [](Harness& h) {
             ui::showInFront(*h.front);
             // The edit is already hidden by the cover here, so this call changes nothing visible,
             // yet it must still count as the window's own wish once the panel in front goes.
             h.upper->hide();
             h.front->hide();
             return state("the upper edit", *h.upper, true) + roomKept(*h.upper, false);
         }},
        {"a panel the window hides while covered stays hidden",
         [](Harness& h) {
             ui::showInFront(*h.over);
             h.back->hide();
             h.over->hide();
             return state("the back panel", *h.back, true);
         }},
        {"a control the window shows while covered is hidden at once",
         [](Harness& h) {
             h.upper->hide();
             ui::showInFront(*h.front);
             // The window's show() is undone while the panel lies over the edit, but it is
             // remembered: the edit appears when the panel goes, although it was hidden before
             // being covered.
             h.upper->show();
             std::string wrong = state("the upper edit", *h.upper, true);
             h.front->hide();
             return wrong + state("the upper edit, uncovered,", *h.upper, false);
         }},
        {"a covered panel the window shows without raising it is hidden, wholly",
         [](Harness& h) {
             h.back->hide();
             ui::showInFront(*h.over);
             // show() leaves the stacking order alone, so `back` is still under `over`, which has
             // the same rectangle.
             h.back->show();
             std::string wrong = state("the back panel", *h.back, true);
             h.over->hide();
             return wrong + state("the back panel, uncovered,", *h.back, false);
         }},
        {"a panel hidden as covered that the window shows again stays hidden, wholly",
         [](Harness& h) {
             ui::showInFront(*h.over);
             // Unlike the case before, the cover did the hiding here, so this show() asks for what
             // the panel had already; it must neither bring it up nor stop its return later.
             h.back->show();
             std::string wrong = state("the back panel", *h.back, true);
             h.over->hide();
             return wrong + state("the back panel, uncovered,", *h.back, false);
         }},
        {"a control that keeps its own room has it kept once uncovered or hidden by the window",
         [](Harness& h) {
             QSizePolicy policy = h.upper->sizePolicy();
             // The edit now has the flag that the cover sets by itself, so uncovering must restore
             // the earlier value and not simply clear it. Both ways out are tried: uncovered while
             // shown, then hidden by the window while covered.
             policy.setRetainSizeWhenHidden(true);
             h.upper->setSizePolicy(policy);
             ui::showInFront(*h.front);
             h.front->hide();
             std::string wrong = state("the upper edit, uncovered,", *h.upper, false) + roomKept(*h.upper, true);
             ui::showInFront(*h.front);
             h.upper->hide();
             h.front->hide();
             return wrong + state("the upper edit, hidden by the window,", *h.upper, true) + roomKept(*h.upper, true);
         }},
        {"a panel sent back uncovers what it covered, and is covered in turn",
         [](Harness& h) {
             ui::showInFront(*h.front);
             std::string wrong = state("the upper edit", *h.upper, true);
             // Once lowered, `front` lies under `back`, whose y 10 to 110 takes in its 10 to 50 at
             // the same width, so the two change roles.
             h.front->lower();
             return wrong + state("the upper edit, uncovered,", *h.upper, false)
                 + state("the front panel, sent back,", *h.front, true);
         }},
        {"a panel resized or moved over a control hides it, and uncovers what it left",
         [](Harness& h) {
             ui::showInFront(*h.front);
             // Five pixels high, the panel ends at y 15, above the upper edit's top at 20; at 40
             // high it ends at 50 and covers the edit again.
             h.front->resize(200, 5);
             std::string wrong = state("the upper edit, left by the shrunk panel,", *h.upper, false);
             h.front->resize(200, 40);
             wrong += state("the upper edit, under the grown panel,", *h.upper, true);
             // From y 60 to 100 the panel takes in the lower edit at 70 to 90 and is clear of the
             // upper one, which ends at 40.
             h.front->move(10, 60);
             return wrong + state("the lower edit, under the moved panel,", *h.lower, true)
                 + state("the upper edit, left by the moved panel,", *h.upper, false);
         }},
        {"the focus leaves a control about to be covered for the window",
         [](Harness& h) {
             // QApplication::focusWidget() is null while no window of the program is active, so
             // without this wait the checks below could fail for a reason unrelated to the cover.
             if (!QTest::qWaitForWindowActive(&h.window))
                 return std::string(" the window never became active;");
             h.upper->setFocus();
             if (QApplication::focusWidget() != h.upper)
                 return std::string(" the upper edit never had the focus;");
             ui::showInFront(*h.front);
             // The window itself must have the focus; the lower edit, still uncovered, would be a
             // wrong place for it.
             const QWidget* focused = QApplication::focusWidget();
             return focused == &h.window ? std::string()
                                         : " the focus went to " + std::string(focused ? focused->metaObject()->className() : "nothing") + ";";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that nothing hidden, moved or given a policy by one case
        // reaches the next.
        Harness h;
        EXPECT_EQ(c.run(h), "");
    }
}

}
