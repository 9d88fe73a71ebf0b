#include "fitted_width.h"

#include "ui/data_grid.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionComboBox>

namespace racecalc {

namespace {

// QLineEdit keeps this much free beside its text on each side, which its style does
// not report; one px more holds the cursor, without which the edit scrolls.
constexpr int sideRoom = 2;
constexpr int cursorRoom = 1;

int textRoom(const QWidget& w, const QString& widest, const QMargins& text)
{
    return w.fontMetrics().horizontalAdvance(widest) + cursorRoom + 2 * sideRoom + text.left() + text.right();
}

}

void fitWidthTo(QLineEdit* edit, const QString& widest)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins contents = edit->contentsMargins();
    const int inner = textRoom(*edit, widest, edit->textMargins()) + contents.left() + contents.right();
    edit->setMinimumWidth(
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, 0), edit).width());
}

void fitWidthTo(QDateEdit* picker, const QString& widest)
{
    // A picker with a calendar is drawn as a combo box, its date in the box's edit field.
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.frame = picker->hasFrame();
    option.editable = true;
    option.subControls = QStyle::SC_All;
    // What the box keeps beside its edit field, read off the style at a trial width.
    option.rect = QRect(0, 0, 400, picker->sizeHint().height());
    const QRect field =
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picker);
    picker->setMinimumWidth(option.rect.width() - field.width() + textRoom(*picker, widest, {}));
}

void startColumnsNarrow(ui::DataGrid* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    header->setDefaultSectionSize(header->minimumSectionSize());
}

int widthShowingAllColumns(const ui::DataGrid& grid)
{
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    return grid.horizontalHeader()->length() + 2 * grid.frameWidth() + scrollBar;
}

}
