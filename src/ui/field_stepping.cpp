#include "field_stepping.h"

#include "guard.h"
#include "messages.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void toCapitals(QLineEdit& edit)
{
    const QString upper = edit.text().toUpper();
    if (upper == edit.text())
        return;
    const int cursor = edit.cursorPosition();
    edit.setText(upper);
    edit.setCursorPosition(cursor);
}

bool canTakeFocus(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

}

FieldStepping::FieldStepping(QWidget* window) : QObject(window) {}

FieldStepping::Field& FieldStepping::field(QWidget* widget)
{
    const auto [at, added] = m_fields.try_emplace(widget);
    if (added)
        widget->installEventFilter(this);
    return at->second;
}

void FieldStepping::setOrder(const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        QWidget* next = i + 1 < widgets.size() ? widgets[i + 1] : nullptr;
        field(widgets[i]).next = [next] { return next; };
    }
}

void FieldStepping::route(QWidget* widget, std::function<QWidget*()> next) { field(widget).next = std::move(next); }

void FieldStepping::setDefaultButton(QAbstractButton* button) { m_default = button; }

void FieldStepping::alsoStepOn(QWidget* widget, int key) { field(widget).keys.push_back(key); }

void FieldStepping::setLeaveCheck(QWidget* widget, std::function<bool()> check)
{
    field(widget).check = std::move(check);
}

void FieldStepping::setAfterStep(QWidget* widget, std::function<void()> action)
{
    field(widget).after = std::move(action);
}

void FieldStepping::setTextCheck(QLineEdit* edit, std::function<QString()> refusal)
{
    Field& f = field(edit);
    f.check = [this, edit, refusal] { return textTaken(edit, refusal); };
    // On every loss of the focus, not on editingFinished: that is not given again
    // when the text is left unchanged, and a refused text must keep the field.
    f.leaving = f.check;
    watchEdit(edit);
}

bool FieldStepping::textTaken(QLineEdit* edit, const std::function<QString()>& refusal)
{
    const QString why = refusal();
    Field& f = m_fields[edit];
    if (why.isEmpty()) {
        f.refused.reset();
        return true;
    }
    // Set before the box: the box takes the focus, and that leaving must not tell it again.
    const bool told = f.refused == edit->text();
    f.refused = edit->text();
    if (!told)
        messages().info(why);
    edit->setFocus();
    return false;
}

void FieldStepping::moveOnAtLength(QLineEdit* edit, int length)
{
    field(edit).length = length;
    watchEdit(edit);
}

void FieldStepping::setCapitals(QLineEdit* edit, Capitals when)
{
    Field& f = field(edit);
    (when == Capitals::WhileTyping ? f.capitalsWhileTyping : f.capitalsOnLeaving) = true;
    watchEdit(edit);
}

void FieldStepping::watchEdit(QLineEdit* edit)
{
    Field& f = field(edit);
    if (f.editWatched)
        return;
    f.editWatched = true;
    // Typing only: text a window puts in the field neither moves the focus nor changes case.
    connect(edit, &QLineEdit::textEdited, this, guard([this, edit] { typed(edit); }));
}

void FieldStepping::typed(QLineEdit* edit)
{
    Field& f = m_fields[edit];
    f.refused.reset();
    if (f.capitalsWhileTyping)
        toCapitals(*edit);
    if (f.length > 0 && edit->text().size() >= f.length && edit->hasFocus())
        stepFrom(edit);
}

bool FieldStepping::stepFrom(QWidget* widget)
{
    const auto at = m_fields.find(widget);
    if (at == m_fields.end())
        return false;
    const Field& from = at->second;
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && from.capitalsOnLeaving)
        toCapitals(*edit);
    if (from.check && !from.check())
        return false;

    // A next field hidden or disabled just now is passed over for its own next one.
    QWidget* next = from.next ? from.next() : nullptr;
    for (std::size_t hops = 0; next && !canTakeFocus(next) && hops < m_fields.size(); ++hops) {
        const auto onward = m_fields.find(next);
        next = onward != m_fields.end() && onward->second.next ? onward->second.next() : nullptr;
    }
    if (next && canTakeFocus(next))
        next->setFocus();
    else
        actOnDefault();
    if (from.after)
        from.after();
    return true;
}

void FieldStepping::actOnDefault()
{
    if (m_default && m_default->isEnabled() && m_default->isVisible()) {
        m_default->setFocus();
        m_default->click();
    }
}

bool FieldStepping::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto at = m_fields.find(widget);
    if (at == m_fields.end())
        return QObject::eventFilter(watched, event);
    // Before the field's own leaving (its editingFinished), so what it passes on is in capitals.
    if (event->type() == QEvent::FocusOut && at->second.capitalsOnLeaving)
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            toCapitals(*edit);
    // A focus given back in here wins: Qt then gives the field the focus, not the new one.
    if (event->type() == QEvent::FocusOut && at->second.leaving)
        runGuarded([&] { at->second.leaving(); });
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool extra = key->modifiers() == Qt::NoModifier
        && std::find(at->second.keys.begin(), at->second.keys.end(), key->key()) != at->second.keys.end();
    if (!isEnter(key->key()) && !extra)
        return QObject::eventFilter(watched, event);
    // A button in the order is pressed by Enter; it does not step on.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && isEnter(key->key())) {
        if (button->isEnabled())
            runGuarded([button] { button->click(); });
        return true;
    }
    runGuarded([this, widget] { stepFrom(widget); });
    return true;
}

}
