// Entering and leaving a field as the race entry's handlers expect them: a field
// is entered when it takes the focus and left when the focus moves to another
// field of the window, not when a message box or a pop-up takes it for a while.
// A handler that keeps the focus on the field it is leaving (keepFocus) does not
// enter it again, and a field the focus only passed through on its way back is
// neither entered nor left.
#pragma once
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace racecalc {

class FieldEvents : public QObject {
public:
    explicit FieldEvents(QObject* parent);

    void onEnter(QWidget* field, std::function<void()> handler);
    void onExit(QWidget* field, std::function<void()> handler);

    // Moves the focus to the field, its text selected; with keepFocus the field
    // counts as never left.
    void focus(QWidget* field);
    void keepFocus(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Handlers {
        std::function<void()> enter, exit;
    };
    Handlers& handlersOf(QWidget* field);

    std::map<QObject*, Handlers> m_fields;
    QPointer<QWidget> m_entered;   // the field entered last and not yet left
    QPointer<QWidget> m_kept;      // taking the focus back without entering again
};

}
