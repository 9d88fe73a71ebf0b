/*
 * Names a label and hides it explicitly, so showing its parent later leaves it hidden.
 */
#include "flag_label.h"

namespace ui {

FlagLabel::FlagLabel(const QString& objectName, QWidget* parent) : QLabel(parent)
{
    setObjectName(objectName);
    QLabel::setVisible(false);
}

}
