/*
 * Goes through the widgets beneath a window and names those controls whose rectangle sticks out of
 * a widget around them. Hidden widgets, plain containers and parts of compound controls are
 * dropped first. Each control left is followed parent by parent, its rectangle carried into every
 * parent's coordinates, until it sticks out, meets a scroll area or arrives at the window. Only
 * geometry is read, so the result holds for the layout at the moment of the call.
 */
#include "reachable_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace testsupport {

namespace {

bool isControl(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w)
        || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractItemView*>(&w)
        || qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QLabel*>(&w)
        || qobject_cast<const QPlainTextEdit*>(&w) || qobject_cast<const QTextEdit*>(&w);
}

// A part of a list, a drop-down list or a spin box (its edit, its header, its
// editors) goes where its owner goes.
bool insideCompoundControl(const QWidget& w, const QWidget& window)
{
    // Starting at the parent keeps a list or combo box from counting as a part of itself.
    for (const QWidget* around = w.parentWidget(); around && around != &window; around = around->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(around) || qobject_cast<const QComboBox*>(around)
            || qobject_cast<const QAbstractSpinBox*>(around))
            return true;
    return false;
}

// The content of a QScrollArea is a child of its viewport, so the area is the grandparent.
bool scrolledInto(const QWidget& content)
{
    const QWidget* viewport = content.parentWidget();
    return viewport && qobject_cast<const QScrollArea*>(viewport->parentWidget());
}

bool reachable(const QWidget& control, const QWidget& window)
{
    QRect rect = control.rect();
    // A button 80 wide at x 60 ends at 140: a panel 100 wide fails it, though a window 200 wide
    // would hold it.
    for (const QWidget* w = &control; w != &window; w = w->parentWidget()) {
        // Asked before the containment test, which content larger than its viewport would fail.
        if (scrolledInto(*w))
            return true;
        rect.translate(w->pos());
        const QWidget* around = w->parentWidget();
        // The top was met without passing the window, so the window is no ancestor of the control.
        if (!around)
            return false;
        if (!around->rect().contains(rect))
            return false;
    }
    return true;
}

// A nameless push button captioned Close gives: QPushButton "Close". Controls other than labels
// and buttons get empty quotes.
QString nameOf(const QWidget& control)
{
    if (!control.objectName().isEmpty())
        return control.objectName();
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        caption = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        caption = button->text();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(control.metaObject()->className()), caption);
}

}

QStringList unreachableControls(const QWidget& window)
{
    QStringList out;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // findChildren also returns the widgets of dialogs and popups parented to the window;
        // their window() differs, so they are left out.
        if (w->window() != &window || !w->isVisibleTo(&window) || !isControl(*w) || insideCompoundControl(*w, window))
            continue;
        if (!reachable(*w, window))
            out << nameOf(*w);
    }
    return out;
}

}
