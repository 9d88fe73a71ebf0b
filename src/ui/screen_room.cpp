#include "screen_room.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

constexpr const char* opensWhole = "opensWhole";

// A scroll area that asks for all of its content, where Qt's asks for a few
// dozen lines at most, and can be squeezed to little.
class ContentArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return content->sizeHint().expandedTo(content->minimumSize()) + QSize(frame, frame);
    }
    QSize minimumSizeHint() const override { return {160, 120}; }
};

// What keepWindowsOnScreen does to one window as it shows.
void keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const int left = inner.left() - outer.left();
    const int right = outer.right() - inner.right();
    const int frameTop = inner.top() - outer.top();
    const int top = std::max(frameTop, titleBarRoom);
    const int bottom = outer.bottom() - inner.bottom();
    const QSize most(room.width() - left - right, room.height() - top - bottom);
    QSize size = window.size();
    // Qt opens a window no larger than two thirds of its screen: one whose content
    // scrolls opens at its content's whole size where the room allows, unless its
    // code gave it a size.
    if (window.property(opensWhole).toBool() && !window.testAttribute(Qt::WA_Resized)) {
        size = window.sizeHint();
        // Too tall for the room, it scrolls down: its scroll bar gets room beside the
        // content, so the content need not scroll sideways too.
        if (size.height() > most.height())
            size.rwidth() += window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    }
    size = size.boundedTo(most).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    // The frame's top left, as far in as the window's whole frame needs; one larger
    // than the room keeps its left edge and its title bar on the screen.
    const int x = std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() + 1 - left - size.width() - right));
    const int highest = room.top() + top - frameTop;
    const int y = std::clamp(outer.top(), highest, std::max(highest, room.bottom() + 1 - size.height() - bottom - frameTop));
    if (QPoint(x, y) != outer.topLeft())
        window.move(x, y);
}

class OnScreenFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            // Qt::Popup shares its bits with Qt::Window: the type is compared whole.
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
                keepOnScreen(*window);
        }
        return false;
    }
};

}

QWidget* scrollingContent(QWidget& window)
{
    window.setProperty(opensWhole, true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new ContentArea(&window);
    area->setObjectName(QStringLiteral("ScrollingContent"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    area->setWidget(content);
    layout->addWidget(area);
    return content;
}

QObject* keepWindowsOnScreen(QObject& application)
{
    auto* filter = new OnScreenFilter(&application);
    application.installEventFilter(filter);
    return filter;
}

}
