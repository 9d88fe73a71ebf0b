#include "field_events.h"

#include "ui/guard.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace racecalc {

namespace {

// The focus leaves for a box or a pop-up and comes back with it: no field is left.
bool passing(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

}

FieldEvents::FieldEvents(QObject* parent) : QObject(parent) {}

FieldEvents::Handlers& FieldEvents::handlersOf(QWidget* field)
{
    auto [at, added] = m_fields.try_emplace(field);
    if (added)
        field->installEventFilter(this);
    return at->second;
}

void FieldEvents::onEnter(QWidget* field, std::function<void()> handler)
{
    handlersOf(field).enter = std::move(handler);
}

void FieldEvents::onExit(QWidget* field, std::function<void()> handler)
{
    handlersOf(field).exit = std::move(handler);
}

void FieldEvents::focus(QWidget* field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // As the keyboard's Tab does: what is typed next replaces the field's text.
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && edit->hasFocus())
        edit->selectAll();
}

void FieldEvents::keepFocus(QWidget* field)
{
    m_kept = field;
    focus(field);
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    auto* field = qobject_cast<QWidget*>(watched);
    const auto at = m_fields.find(watched);
    if (!field || at == m_fields.end() || passing(static_cast<QFocusEvent*>(event)))
        return false;
    if (type == QEvent::FocusIn) {
        if (m_entered == field)
            return false;
        m_entered = field;
        if (m_kept == field) {
            m_kept = nullptr;
            return false;
        }
        if (at->second.enter)
            ui::runGuarded(at->second.enter);
        return false;
    }
    if (m_entered != field)
        return false;   // it had the focus only on the way to another field
    m_entered = nullptr;
    if (at->second.exit)
        ui::runGuarded(at->second.exit);
    return false;
}

}
