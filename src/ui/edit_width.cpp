#include "edit_width.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace ui {

namespace {

// QLineEdit's own room beside its text on each side, which its style does not report.
constexpr int innerMargin = 2;

}

int editWidthToShow(const QLineEdit& edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit.textMargins();
    const QMargins contents = edit.contentsMargins();
    // One character more than the text: room for the cursor and a frame's rounding.
    const int width = edit.fontMetrics().horizontalAdvance(text + QLatin1Char('0')) + 2 * innerMargin
                      + margins.left() + margins.right() + contents.left() + contents.right();
    // The style adds its frame.
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, 0), &edit).width();
}

void widenToShow(QLineEdit& edit, const QString& text)
{
    edit.setMinimumWidth(std::max(edit.minimumWidth(), editWidthToShow(edit, text)));
}

}
