/*
 * Grabs a widget as a pixmap and paints it, scaled in proportion, from the top left of one page.
 */
#include "widget_image.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace report {

bool printWidgetImage(QPagedPaintDevice& device, QWidget& widget)
{
    const QPixmap image = widget.grab();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    // end() can fail too, so its result is the answer.
    return painter.end();
}

}
