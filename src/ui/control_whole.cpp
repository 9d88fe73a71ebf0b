/*
 * Tells a single control from a container, by its class first and then by its direct children.
 */
#include "control_whole.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QWidget>

namespace ui {

bool isControl(const QWidget& w, ChildrenCounted counted)
{
    // Must come before the next test, which a QScrollArea would pass as a QAbstractScrollArea.
    if (qobject_cast<const QScrollArea*>(&w))
        return false;
    if (qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QComboBox*>(&w))
        return true;
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && (counted == ChildrenCounted::All || child->isVisible()))
            return false;
    return true;
}

}
