#include "figure_box.h"

#include "edit_width.h"

namespace ui {

FigureBox::FigureBox(const QString& widest, QWidget* parent) : QLineEdit(parent), m_widest(widest)
{
    // Set by the program, never typed: every new figure is shown from its start.
    connect(this, &QLineEdit::textChanged, this, [this] { setCursorPosition(0); });
}

QSize FigureBox::fitting() const
{
    // The height stays the plain box's.
    return {editWidthToShow(*this, m_widest), QLineEdit::sizeHint().height()};
}

QSize FigureBox::sizeHint() const { return fitting().expandedTo(QLineEdit::sizeHint()); }

QSize FigureBox::minimumSizeHint() const { return QSize(fitting().width(), QLineEdit::minimumSizeHint().height()); }

}
