/*
 * Sends key clicks to whichever widget has the focus at that moment, and asks again before each
 * key, because one key may open an editor or move the focus. With nothing focused, a key is
 * skipped and recorded as a test failure.
 */
#include "typed_keys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

QWidget* focused()
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        ADD_FAILURE() << "nothing has the focus to type into";
    return widget;
}

}

void typeKeys(const QString& text)
{
    // toLatin1 gives 0 for a character outside Latin-1, so text passed here must stay within it.
    for (const QChar c : text)
        if (QWidget* widget = focused())
            QTest::keyClick(widget, c.toLatin1());
}

void pressFocusedKey(Qt::Key key)
{
    if (QWidget* widget = focused())
        QTest::keyClick(widget, key);
}

void typeWithTabs(const char* keys)
{
    for (const char* key = keys; *key; ++key) {
        if (*key == '\t')
            pressFocusedKey(Qt::Key_Tab);
        else
            typeKeys(QString(QLatin1Char(*key)));
    }
}

void typeRow(const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pressFocusedKey(Qt::Key_Tab);
        typeKeys(cells[i]);
    }
    pressFocusedKey(Qt::Key_Return);
}

}
