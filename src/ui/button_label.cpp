/*
 * Makes button signals out of a label's mouse events and recolours its caption through the palette
 * as the mouse enters and leaves. A press sets a flag, and the release that follows reads and
 * clears it.
 */
#include "button_label.h"

#include <QMouseEvent>

namespace ui {

ButtonLabel::ButtonLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ButtonLabel::setHighlight(const QColor& normal, const QColor& hover)
{
    m_normal = normal;
    m_hover = hover;
    setCaptionColour(m_normal);
}

void ButtonLabel::showNormalColour() { setCaptionColour(m_normal); }

void ButtonLabel::setCaptionColour(const QColor& colour)
{
    // A default QColor is invalid, so entering and leaving change nothing until setHighlight has
    // given colours.
    if (!colour.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void ButtonLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    // An accepted press does not go on to the parent widget.
    event->accept();
    emit mouseDown();
}

void ButtonLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // A press that slides off the label before release is no click.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ButtonLabel::enterEvent(QEnterEvent* event)
{
    setCaptionColour(m_hover);
    QLabel::enterEvent(event);
}

void ButtonLabel::leaveEvent(QEvent* event)
{
    setCaptionColour(m_normal);
    QLabel::leaveEvent(event);
}

}
