/*
 * Drives widgets by three routes: direct calls followed by the signals a user's action would
 * raise, simulated mouse clicks, and key events sent to the widget. The helpers that take a
 * control's name look it up through control(), which records a test failure for a missing name,
 * and then give up without touching a null pointer. ModalScript answers dialogs from a queue of
 * steps through the hook it installs in ui.
 */
#include "window_test.h"

#include "ui/data_grid.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

namespace testsupport {

QWidget* control(const QWidget& window, const char* name)
{
    if (window.objectName() == QLatin1String(name))
        return const_cast<QWidget*>(&window);
    // findChild searches descendants at any depth but not the window itself, hence the check
    // before it.
    auto* found = window.findChild<QWidget*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name << " in " << window.objectName().toStdString();
    return found;
}

void type(const QWidget& window, const char* name, const QString& text)
{
    QWidget* w = control(window, name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // setText does not raise editingFinished, so the signal that marks leaving the field is
        // emitted by hand.
        emit edit->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        combo->setEditText(text);
    } else {
        ADD_FAILURE() << name << " takes no typing";
    }
}

void click(const QWidget& window, const char* name)
{
    QWidget* w = control(window, name);
    if (!w)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled())
        button->click();
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

void clickGridRow(const QWidget& window, const char* grid, const std::vector<std::pair<int, QString>>& cells)
{
    auto* g = control<ui::DataGrid>(window, grid);
    if (!g || cells.empty())
        return;
    for (int r = 0; r < g->rowsShown(); ++r) {
        bool matches = true;
        for (const auto& [column, text] : cells)
            matches = matches && g->cellText(r, column) == text;
        if (!matches)
            continue;
        const QModelIndex cell = g->model()->index(r, cells.front().first);
        // The row may lie outside the view. visualRect is in viewport coordinates and follows the
        // scroll position, so the scroll comes first and the click goes to the viewport.
        g->scrollTo(cell);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        return;
    }
    QStringList texts;
    for (const auto& cell : cells)
        texts << cell.second;
    ADD_FAILURE() << "no row " << texts.join(QLatin1String(", ")).toStdString() << " in " << grid;
}

void clickGridRow(const QWidget& window, const char* grid, const QString& text, int column)
{
    clickGridRow(window, grid, {{column, text}});
}

void pickEntry(const QWidget& window, const char* list, const QString& text)
{
    auto* combo = control<QComboBox>(window, list);
    if (!combo)
        return;
    const int at = combo->findText(text);
    if (at < 0) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << list;
        return;
    }
    combo->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice.
    emit combo->activated(at);
}

void pressKey(const QWidget& window, const char* name, Qt::Key key, const QString& text,
              Qt::KeyboardModifiers modifiers)
{
    QWidget* w = control(window, name);
    if (!w)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void typeIntoList(QWidget& list)
{
    list.setFocus();
    QTest::keyClicks(&list, QStringLiteral("Zed"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_F2, Qt::Key_Delete})
        QTest::keyClick(&list, key);
    QTest::keyClick(&list, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
}

ModalScript::ModalScript()
{
    // The hook captures this, so it must not outlive the object: the destructor takes it out
    // before it looks at the steps left over.
    ui::setModalHook([this](QDialog& dialog) {
        ++m_shown;
        if (m_steps.empty()) {
            ADD_FAILURE() << "unscripted dialog: " << dialog.objectName().toStdString();
            return;
        }
        auto step = std::move(m_steps.front());
        // The step leaves the queue before it runs, so a dialog opened from inside it gets the
        // following step.
        m_steps.pop_front();
        step(dialog);
    });
}

ModalScript::~ModalScript()
{
    ui::setModalHook({});
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " scripted dialogs never came up";
}

ModalScript& ModalScript::then(std::function<void(QDialog&)> step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

}
