// The reach check and the Tab walk against controls another widget lies over:
// panels placed by hand one over another, as windows stack them, a scroll area's
// content, and the compound controls counted whole.
#include "laptop_screens.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

template <class W>
W* placed(QWidget& parent, const char* name, QRect at)
{
    auto* w = new W(&parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(at);
    return w;
}

// Two panels of the same place, the second over the first, as a window stacks the
// panels that take turns in one place.
void stackedPanels(QWidget& window)
{
    auto* under = placed<QFrame>(window, "UnderPanel", {10, 10, 300, 120});
    placed<QPushButton>(*under, "UnderButton", {10, 10, 100, 30});
    placed<QLineEdit>(*under, "UnderEdit", {10, 60, 100, 30});
    auto* over = placed<QFrame>(window, "OverPanel", {10, 10, 300, 120});
    placed<QPushButton>(*over, "OverButton", {150, 10, 100, 30});
}

// A control in a scroll area's content, far below its view: reached by the scroll.
// Another one the content covers with a frame of its own.
QWidget& scrolledContent(QWidget& window)
{
    auto* area = placed<QScrollArea>(window, "Area", {10, 10, 300, 150});
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    content->setMinimumSize(280, 600);
    placed<QPushButton>(*content, "FarButton", {10, 500, 100, 30});
    area->setWidget(content);
    return *content;
}

// The names the lines begin with.
std::vector<std::string> names(const QStringList& lines)
{
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(line.section(QLatin1Char(' '), 0, 0).toStdString());
    return out;
}

}

TEST(CoveredControls, AControlAnotherWidgetLiesOverIsOutOfReachAndNoTabStop)
{
    struct Case {
        const char* what;
        std::function<void(QWidget&)> build;
        std::vector<std::string> unreached;   // by name, in the order of the window's children
        std::vector<std::string> coveredStops;
    };
    const Case cases[] = {
        {"a panel over another's controls", stackedPanels, {"UnderButton", "UnderEdit"}, {"UnderButton", "UnderEdit"}},
        {"the panel over them hidden",
         [](QWidget& w) {
             stackedPanels(w);
             w.findChild<QWidget*>(QStringLiteral("OverPanel"))->hide();
         },
         {},
         {}},
        {"the panel under disabled: out of reach, but Tab passes it by",
         [](QWidget& w) {
             stackedPanels(w);
             w.findChild<QWidget*>(QStringLiteral("UnderPanel"))->setEnabled(false);
         },
         {"UnderButton", "UnderEdit"},
         {}},
        {"a neighbour over a control's edge, its centre clear",
         [](QWidget& w) {
             placed<QPushButton>(w, "Button", {10, 10, 100, 30});
             placed<QFrame>(w, "Edge", {90, 0, 100, 60});
         },
         {},
         {}},
        {"a control past its parent's edge",
         [](QWidget& w) {
             auto* panel = placed<QFrame>(w, "Panel", {10, 10, 100, 50});
             placed<QPushButton>(*panel, "Past", {60, 10, 100, 30});
         },
         {"Past"},
         {"Past"}},
        {"a grid, a spin box and a drop-down list, whole",
         [](QWidget& w) {
             auto* grid = placed<QTableWidget>(w, "Grid", {10, 10, 300, 100});
             grid->setRowCount(20);
             grid->setColumnCount(4);
             placed<QSpinBox>(w, "Spin", {10, 120, 100, 30});
             placed<QComboBox>(w, "Combo", {120, 120, 100, 30})->setEditable(true);
         },
         {},
         {}},
        {"in a scroll area, below its view", [](QWidget& w) { scrolledContent(w); }, {}, {}},
        {"in a scroll area, under a frame of its content",
         [](QWidget& w) { placed<QFrame>(scrolledContent(w), "ContentFrame", {0, 480, 280, 80}); },
         {"FarButton"},
         {"FarButton"}},
        {"in a scroll area whose view a frame covers",
         [](QWidget& w) {
             scrolledContent(w);
             placed<QFrame>(w, "OverArea", {100, 50, 100, 60});   // the view's middle, not its scroll bar
         },
         {"FarButton"},
         {"Area", "FarButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setObjectName(QStringLiteral("Window"));
        window.setFixedSize(400, 300);
        c.build(window);
        testsupport::placeOn(window, testsupport::screen(testsupport::TestScreen::Monitor1920));
        const QStringList unreached = testsupport::unreachableControls(window);
        const QStringList stops = testsupport::coveredTabStops(window);
        EXPECT_EQ(names(unreached), c.unreached) << unreached.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(names(stops), c.coveredStops) << stops.join(QLatin1Char('\n')).toStdString();
    }
}

// The line names what lies over the control, by which a reader finds the panel to hide.
TEST(CoveredControls, TheLineNamesTheWidgetOverTheControl)
{
    QWidget window;
    window.setFixedSize(400, 300);
    stackedPanels(window);
    testsupport::placeOn(window, testsupport::screen(testsupport::TestScreen::Monitor1920));
    EXPECT_EQ(testsupport::coveredTabStops(window).value(0),
              QStringLiteral("UnderButton (QPushButton) at (20, 20) 100 x 30 under OverPanel (QFrame)"));
}
