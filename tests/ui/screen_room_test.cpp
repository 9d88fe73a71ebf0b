// Windows kept on the screens users have: shown larger than the room, a window is
// made smaller and moved in; a scrolling one opens whole where there is room and
// keeps every control reachable by its scroll when made small.
#include "laptop_screens.h"
#include "ui/screen_room.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using testsupport::TestScreen;

QScreen& laptopScreen() { return testsupport::screen(TestScreen::Laptop1366); }
QScreen& monitorScreen() { return testsupport::screen(TestScreen::Monitor1280); }

// Shown on the screen with its frame at `at` from the screen's top left.
void showAt(QWidget& window, QScreen& screen, QPoint at)
{
    window.setScreen(&screen);
    window.move(screen.geometry().topLeft() + at);
    window.show();
    QApplication::processEvents();
}

// Ten rows of eight buttons, 120 x 60 each: about 1,000 x 650 px of controls.
void addButtons(QWidget& parent)
{
    auto* layout = new QGridLayout(&parent);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 8; ++column) {
            auto* button = new QPushButton(QStringLiteral("Button %1.%2").arg(row).arg(column), &parent);
            button->setObjectName(QStringLiteral("Button%1%2").arg(row).arg(column));
            button->setMinimumSize(120, 60);
            layout->addWidget(button, row, column);
        }
}

}

TEST(ScreenRoom, AWindowLargerThanItsScreenIsMadeSmallerAndMovedIn)
{
    struct Case { const char* what; bool fixed; };
    for (const Case& c : {Case{"resizable", false}, Case{"of a fixed size", true}}) {
        SCOPED_TRACE(c.what);
        QWidget window;
        const QSize size = c.fixed ? QSize(900, 600) : QSize(1600, 900);
        if (c.fixed)
            window.setFixedSize(size);
        else
            window.resize(size);
        // Its middle on the laptop, which the window goes by; its right and bottom past the laptop's edges.
        showAt(window, laptopScreen(), c.fixed ? QPoint(800, 300) : QPoint(300, 200));
        EXPECT_EQ(testsupport::outsideOf(window, laptopScreen()), QString());
        if (c.fixed)
            EXPECT_EQ(window.size(), size);
        else
            EXPECT_LT(window.width(), size.width());
    }
}

// Of a fixed size taller than the room, a window cannot be made to fit: it keeps
// its title bar on the screen, by which the user moves it, and its foot goes past
// the bottom.
TEST(ScreenRoom, AFixedWindowTallerThanItsScreenKeepsItsTitleBarOnIt)
{
    QWidget window;
    window.setFixedSize(900, 760);
    showAt(window, laptopScreen(), {300, 200});
    EXPECT_EQ(testsupport::frameWithTitleBar(window).top(), laptopScreen().availableGeometry().top());
}

TEST(ScreenRoom, AScrollingWindowOpensWholeWhereThereIsRoomAndScrollsToEveryControl)
{
    QWidget window;
    addButtons(*ui::scrollingContent(window));
    showAt(window, monitorScreen(), {0, 0});
    const QWidget& content = *window.findChild<QWidget*>(QStringLiteral("Button00"))->parentWidget();
    EXPECT_EQ(window.size(), content.size());
    EXPECT_EQ(testsupport::unreachableControls(window), QStringList{});

    // Made smaller than its controls, on the laptop: each is reached by the scroll.
    window.hide();
    showAt(window, laptopScreen(), {0, 0});
    window.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::unreachableControls(window), QStringList{});

    // Built without the scroll area, the same controls cannot be made smaller: on
    // the smaller laptop, those past its foot are out of reach.
    QWidget plain;
    addButtons(plain);
    showAt(plain, testsupport::screen(TestScreen::Laptop1280), {0, 0});
    const QStringList unreached = testsupport::unreachableControls(plain);
    EXPECT_TRUE(unreached.filter(QStringLiteral("Button00 ")).isEmpty()) << unreached.join('\n').toStdString();
    EXPECT_FALSE(unreached.filter(QStringLiteral("Button97 ")).isEmpty()) << unreached.join('\n').toStdString();
}

// Too tall for the laptop but not too wide, a scrolling window scrolls down only:
// it opens wider by its scroll bar, so no control goes under it.
TEST(ScreenRoom, AScrollingWindowTooTallForItsScreenScrollsOnlyDown)
{
    QWidget window;
    ui::scrollingContent(window)->setMinimumSize(600, 1200);
    showAt(window, laptopScreen(), {0, 0});
    const auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->viewport()->width(), 600);
}
