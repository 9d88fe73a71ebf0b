#include "room_for_contents.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>

namespace ui {

namespace {

constexpr const char* entryFitDue = "entryFitDue";

// A new least width for the control, taken in by every layout up to its window at
// once: left to the event loop, it would climb one layout a turn, and the window
// would show cut for a moment after each change.
void holdWidth(QWidget& control, int width)
{
    if (control.minimumWidth() == width)
        return;
    control.setMinimumWidth(width);
    for (QWidget* around = control.parentWidget(); around; around = around->parentWidget()) {
        if (around->layout())
            around->layout()->activate();
        if (around->isWindow())
            break;
    }
}

}

void widenToEntries(QComboBox& list)
{
    list.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Entries come in one by one as a look-up list fills: the width is taken once,
    // when they are all in. The width wanted is the list's hint, which a layout
    // would otherwise give up for the list's much smaller minimum.
    const auto fitSoon = [&list] {
        if (list.property(entryFitDue).toBool())
            return;
        list.setProperty(entryFitDue, true);
        QMetaObject::invokeMethod(
            &list,
            [&list] {
                list.setProperty(entryFitDue, false);
                holdWidth(list, list.sizeHint().width());
            },
            Qt::QueuedConnection);
    };
    fitSoon();
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, &list, fitSoon);
    QObject::connect(list.model(), &QAbstractItemModel::rowsRemoved, &list, fitSoon);
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, &list, fitSoon);
}

void makeRoomForContents(QWidget& window)
{
    for (QComboBox* list : window.findChildren<QComboBox*>())
        widenToEntries(*list);
}

void keepWrappedWhole(QLabel& caption, int lines)
{
    caption.setWordWrap(true);
    // A word longer than its share would push a line over; a little slack keeps the count.
    const int margins = caption.contentsMargins().left() + caption.contentsMargins().right() + 2 * caption.margin();
    const int width = caption.fontMetrics().horizontalAdvance(caption.text()) / lines
                    + caption.fontMetrics().averageCharWidth() * 4 + margins;
    caption.setMinimumWidth(width);
    caption.setMinimumHeight(caption.heightForWidth(width));
}

}
