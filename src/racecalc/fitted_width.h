// Room for what a field shows: a line edit or date box kept at least as wide as
// the widest value it holds in the common case, so a layout short of room takes
// it from wider neighbours instead of scrolling the value out of sight.
#pragma once
#include <QString>

class QDateEdit;
class QLineEdit;

namespace racecalc {

void fitWidthTo(QLineEdit* edit, const QString& widest);
void fitWidthTo(QDateEdit* picker, const QString& widest);

}
