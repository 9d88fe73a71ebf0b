/*
 * Shared helpers that name, style and show the widgets a window is built from.
 */
#include "controls.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>

namespace ui {

void setTitleFont(QWidget& title, double scale)
{
    QFont font = title.font();
    // A font sized in pixels reports a point size of -1, so its pixels are scaled instead, the
    // fraction dropped: 13 px times 1.5 gives 19.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(static_cast<int>(font.pixelSize() * scale));
    font.setBold(true);
    title.setFont(font);
}

void addNumberedLabels(QWidget* parent, QLayout& layout, const QStringList& texts, int first)
{
    // Two texts with `first` 3 become Label3 and Label4.
    for (int i = 0; i < texts.size(); ++i)
        layout.addWidget(named<QLabel>(parent, QStringLiteral("Label%1").arg(first + i), texts[i]));
}

void bringForward(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

QPlainTextEdit* helpMemo(QWidget* parent, const QString& text)
{
    auto* memo = named<QPlainTextEdit>(parent, "Memo1", text);
    memo->setReadOnly(true);
    return memo;
}

}
