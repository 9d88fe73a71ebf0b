// The reachability check the fit test leans on: a control past its window's edge
// or its panel's is named, one a scroll area brings into view is not.
#include "reachable_controls.h"

#include "ui/screen_room.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

TEST(ReachableControls, PastAnEdgeUnlessScrolledTo)
{
    struct Case {
        const char* what;
        // Builds under the window and returns the button to place at (x, 10).
        std::function<QWidget*(QWidget& window)> parent;
        int x;
        QStringList unreachable;
    };
    const auto window = [](QWidget& w) { return &w; };
    const auto panel = [](QWidget& w) {
        auto* p = new QWidget(&w);
        p->setGeometry(0, 0, 100, 100);
        return p;
    };
    const auto scrolled = [](QWidget& w) {
        QWidget* content = ui::scrollingContent(w);
        content->setMinimumSize(600, 100);
        return content;
    };
    const Case cases[] = {
        {"inside the window", window, 10, {}},
        {"past the window's right edge", window, 250, {QStringLiteral("Button")}},
        {"past its panel's edge", panel, 60, {QStringLiteral("Button")}},
        {"in a scroll area, out of view", scrolled, 450, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        w.resize(200, 150);
        auto* button = new QPushButton(QStringLiteral("Close"), c.parent(w));
        button->setObjectName(QStringLiteral("Button"));
        button->setGeometry(c.x, 10, 80, 30);
        w.show();
        EXPECT_EQ(testsupport::unreachableControls(w), c.unreachable);
    }
}
