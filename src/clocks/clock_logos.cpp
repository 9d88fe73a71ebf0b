/*
 * Paints a logo afresh at each call: a 120 by 48 picture with a rounded frame filled in the colour
 * of the clock kind and the maker's text centred on it.
 */
#include "clock_logos.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace clocks {

namespace {

QColor makerColour(ClockKind kind)
{
    switch (kind) {
    case ClockKind::Benzing:
        return QColor(0, 84, 150);
    case ClockKind::Tipes1:
    case ClockKind::Tipes2:
    case ClockKind::TipesW:
        return QColor(196, 32, 38);
    case ClockKind::Bricon:
    case ClockKind::BriconNew:
        return QColor(0, 122, 61);
    case ClockKind::Unikon:
    case ClockKind::UnikonDos:
        return QColor(230, 120, 0);
    case ClockKind::TaurisSA:
    case ClockKind::TaurisCan:
        return QColor(90, 40, 140);
    }
    // Reached by a kind without a case above, so a new kind shows dark grey until it gets a
    // colour.
    return Qt::darkGray;
}

}

QPixmap clockLogo(const ClockType& type)
{
    QPixmap picture(120, 48);
    // A new pixmap holds undefined pixels; the fill also keeps the corners outside the frame
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1, 1, 118, 46), 10, 10);
    painter.fillPath(frame, makerColour(type.kind));
    // This pen draws the text as well as the frame, so both come out white.
    painter.setPen(QPen(Qt::white, 2));
    painter.drawPath(frame);
    QFont font(QStringLiteral("Arial"), 15, QFont::Bold, true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(type.maker));
    return picture;
}

}
