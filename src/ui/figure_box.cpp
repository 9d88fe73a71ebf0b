#include "figure_box.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

// QLineEdit's own room beside its text on each side, which its style does not report.
constexpr int innerMargin = 2;

}

FigureBox::FigureBox(const QString& widest, QWidget* parent) : QLineEdit(parent), m_widest(widest)
{
    // Set by the program, never typed: every new figure is shown from its start.
    connect(this, &QLineEdit::textChanged, this, [this] { setCursorPosition(0); });
}

QSize FigureBox::fitting() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    // One character more than the figure: room for the cursor and a frame's rounding.
    const int width = fontMetrics().horizontalAdvance(m_widest + QLatin1Char('0')) + 2 * innerMargin
        + text.left() + text.right() + contents.left() + contents.right();
    const QSize base = QLineEdit::sizeHint();
    // The style adds its frame to the width; the height stays the plain box's.
    const int framed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, 0), this).width();
    return {framed, base.height()};
}

QSize FigureBox::sizeHint() const { return fitting().expandedTo(QLineEdit::sizeHint()); }

QSize FigureBox::minimumSizeHint() const { return QSize(fitting().width(), QLineEdit::minimumSizeHint().height()); }

}
