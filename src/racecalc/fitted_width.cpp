#include "fitted_width.h"

#include <QDateEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace racecalc {

namespace {

// A line edit keeps this much free beside its text on each side, which its style
// does not report; one px more holds the cursor, without which the text scrolls.
constexpr int sideRoom = 2;
constexpr int cursorRoom = 1;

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
    const int text = picker->fontMetrics().horizontalAdvance(widest) + cursorRoom + 2 * sideRoom;
    picker->setMinimumWidth(option.rect.width() - field.width() + text);
}

}
