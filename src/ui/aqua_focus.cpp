/*
 * Turns fields aqua by changing their palettes, for good or while they have the focus. For the
 * focus, an event filter keeps the field's palette in a property on FocusIn and puts it back on
 * FocusOut. Both ways of installing mark a field as covered, so a repeated call gives it no second
 * filter.
 */
#include "aqua_focus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

void setAlwaysAqua(QWidget* field)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, aqua());
    field->setPalette(p);
}

namespace {

constexpr const char* ownColour = "pavorinOwnPalette";
constexpr const char* covered = "pavorinAquaFocus";
constexpr const char* filterName = "pavorinAquaFilter";

class AquaFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QWidget*>(watched);
        if (field && event->type() == QEvent::FocusIn) {
            // Saved anew at each focus gain, so a colour the field was given in between is the one
            // that comes back. Two filters on one field would break this: the second would save
            // the first one's aqua as the field's own.
            field->setProperty(ownColour, QVariant::fromValue(field->palette()));
            QPalette p = field->palette();
            p.setColor(QPalette::Base, aqua());
            p.setColor(QPalette::Button, aqua());
            field->setPalette(p);
        } else if (field && event->type() == QEvent::FocusOut) {
            const QVariant own = field->property(ownColour);
            if (own.isValid())
                field->setPalette(own.value<QPalette>());
        }
        // False lets the event go on to the field, which needs it for its own focus handling.
        return false;
    }
};

bool takesInput(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

void cover(QWidget* field, QObject* filter)
{
    field->setProperty(covered, true);
    field->installEventFilter(filter);
}

}

void installAquaFocus(QWidget* window)
{
    // A later call finds the window's filter by its name and uses it again; the window owns it as
    // its parent.
    QObject* filter = window->findChild<QObject*>(QLatin1String(filterName), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new AquaFilter(window);
        filter->setObjectName(QLatin1String(filterName));
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A combo box's own line edit would colour only half of it.
        if (!takesInput(w) || w->property(covered).toBool() || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        cover(w, filter);
    }
}

void installAquaFocus(std::initializer_list<QWidget*> fields)
{
    // Each field owns its filter here, so the two are deleted together.
    for (QWidget* field : fields)
        if (!field->property(covered).toBool())
            cover(field, new AquaFilter(field));
}

}
