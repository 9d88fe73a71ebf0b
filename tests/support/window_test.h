// Driving windows headless by their controls' object names: find a control, type
// into it, click it, press a key on it; and scripting the modal dialogs a window
// opens, one step per dialog, so no test waits on a loop.
#pragma once
#include "catalogue/organisation_alias.h"

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

class QDialog;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace testsupport {

// A window registry's maker of the window on the open organisation's alias.
template <class T>
std::function<QWidget*()> maker()
{
    return [] { return new T(catalogue::organisationAlias); };
}

// The named control inside the window; fails the test when there is none.
QWidget* control(const QWidget& window, const char* name);

template <class T>
T* control(const QWidget& window, const char* name)
{
    auto* typed = qobject_cast<T*>(control(window, name));
    EXPECT_NE(typed, nullptr) << name << " is not of the expected kind";
    return typed;
}

// Replaces the text of an edit (line edit or editable combo box) and leaves it, as a user would.
void type(const QWidget& window, const char* name, const QString& text);
// A left-button click on the control's middle: buttons, labels used as buttons, lists.
void click(const QWidget& window, const char* name);
// A click of the mouse on the first row of a data grid whose cells hold the texts
// given by column; fails the test when no row does.
void clickGridRow(const QWidget& window, const char* grid, const std::vector<std::pair<int, QString>>& cells);
// A click on the first row whose cell in `column` shows `text`.
void clickGridRow(const QWidget& window, const char* grid, const QString& text, int column = 0);
// A pick in a drop-down list, as a user makes it: the entry showing `text` chosen
// and activated; fails the test when there is none.
void pickEntry(const QWidget& window, const char* list, const QString& text);
// One key with its text, sent to the control.
void pressKey(const QWidget& window, const char* name, Qt::Key key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The keys a user might type into any list, sent to it focused: letters, Enter,
// Down past the last row, F2, Delete and Ctrl+Del.
void typeIntoList(QWidget& list);

// Scripted modal dialogs: each dialog the code shows gets the next step. A dialog
// with no step left fails the test and is rejected; steps never used fail it too.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& then(std::function<void(QDialog&)> step);
    int dialogsShown() const { return m_shown; }

private:
    std::deque<std::function<void(QDialog&)>> m_steps;
    int m_shown = 0;
};

}
