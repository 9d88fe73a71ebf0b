#include "picker_width.h"

#include "ui/edit_width.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace racecalc {

namespace {

// The px a picker with a calendar keeps beside its edit: it is drawn as a combo
// box, its date in the box's edit field. Read off the style at a trial width.
int roomBesideEdit(const QDateEdit& picker)
{
    QStyleOptionComboBox option;
    option.initFrom(&picker);
    option.frame = picker.hasFrame();
    option.editable = true;
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, 400, picker.sizeHint().height());
    const QRect field =
        picker.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &picker);
    return option.rect.width() - field.width();
}

}

void widenPickerToShow(QDateEdit& picker, const QString& widest)
{
    const auto* edit = picker.findChild<QLineEdit*>();
    const int width = roomBesideEdit(picker) + ui::editWidthToShow(*edit, widest);
    picker.setMinimumWidth(std::max(picker.minimumWidth(), width));
}

}
