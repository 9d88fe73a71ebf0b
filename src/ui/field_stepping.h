// Keyboard entry through a window's fields: Enter moves the focus to the field's
// next one, or acts on the window's default button when the field has none; a
// field whose text reaches its length moves on by itself; chosen fields turn to
// capitals while typed or when left. A step can be refused by a check on the field
// being left (a number the row cannot take keeps the focus where it is).
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace ui {

class FieldStepping : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the window.
    explicit FieldStepping(QWidget* window);

    // Enter in each widget moves to the one after it; Enter in the last one acts
    // on the default button. A button in the list is pressed by Enter once it has
    // the focus.
    void setOrder(const std::vector<QWidget*>& widgets);
    // Enter in `field` moves to what `next` gives at that moment; nullptr acts on
    // the default button.
    void route(QWidget* field, std::function<QWidget*()> next);
    // What Enter acts on from a field without a next one. None: Enter there does nothing.
    void setDefaultButton(QAbstractButton* button);

    // Another key that steps from this field as Enter does (Tab, say).
    void alsoStepOn(QWidget* field, int key);
    // Runs before the focus leaves the field by a step; false keeps it there.
    void setLeaveCheck(QWidget* field, std::function<bool()> check);
    // Checks the edit's text whenever it is left, by a step or by losing the focus:
    // `refusal` gives the message for a text it refuses (empty: taken). A refused
    // text is told in one box and keeps the focus in the field; the box taking the
    // focus, or leaving again with the same text, tells nothing more. Text typed
    // anew is checked anew.
    void setTextCheck(QLineEdit* edit, std::function<QString()> refusal);
    // Runs once the focus has left the field by a step.
    void setAfterStep(QWidget* field, std::function<void()> action);

    // The edit steps on as soon as typing brings its text to `length` characters.
    void moveOnAtLength(QLineEdit* edit, int length);

    enum class Capitals { WhileTyping, OnLeaving };
    void setCapitals(QLineEdit* edit, Capitals when);

    // Steps from the field as Enter would; false when its check kept the focus.
    bool stepFrom(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        std::function<QWidget*()> next;
        std::function<bool()> check;
        std::function<void()> after;
        std::vector<int> keys;
        int length = 0;   // 0: never moves on by itself
        bool capitalsWhileTyping = false;
        bool capitalsOnLeaving = false;
        bool editWatched = false;
        std::optional<QString> refused;   // the text last told as refused
        std::function<bool()> leaving;     // a text check run whenever the field loses the focus
    };
    Field& field(QWidget* widget);
    void watchEdit(QLineEdit* edit);
    void typed(QLineEdit* edit);
    void actOnDefault();
    bool textTaken(QLineEdit* edit, const std::function<QString()>& refusal);

    QPointer<QAbstractButton> m_default;
    std::map<QWidget*, Field> m_fields;
};

}
