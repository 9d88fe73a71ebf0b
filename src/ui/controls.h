// Building a window's controls in code: every control carries its given name as
// its object name (tests and other windows find it by that name), titles share
// one font, and a help text sits in one kind of read-only memo.
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>

class QLayout;
class QPlainTextEdit;

namespace ui {

inline QString controlName(const char* name) { return QLatin1String(name); }
inline QString controlName(const QString& name) { return name; }

// A control of any class, made with its constructor's own arguments and the
// parent last (as every Qt widget takes it), named `name`:
//   named<QLabel>(this, "Label3", QStringLiteral("Caption"))
template <class T, class Name, class... Args>
T* named(QWidget* parent, const Name& name, Args&&... args)
{
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(controlName(name));
    return control;
}

// One label per text, named Label<first>, Label<first + 1>, ... in order, each
// added to the layout.
void addNumberedLabels(QWidget* parent, QLayout& layout, const QStringList& texts, int first = 1);

// A window's title: bold, `scale` times the font it had.
void setTitleFont(QWidget& title, double scale = 1.5);

// Shows a window without blocking, in front of the others and active; one
// already on screen just comes forward. Nothing for nullptr.
void bringForward(QWidget* window);

// The read-only help text beside a window's controls, named "Memo1".
QPlainTextEdit* helpMemo(QWidget* parent, const QString& text);

}
