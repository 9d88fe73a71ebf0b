// What a grid column must be wide enough to show whole: its heading, the widest
// value it shows and the value its field holds at its widest in the common case.
// The common case by field kind:
//   text of n characters: n average characters, but no fewer than 4 and no more
//     than 16 (a name longer than that is met by its shown width, not a guess);
//   whole number: 6 digits ("999999"); fraction or currency: "99999.9999";
//   date "12/31/2026", time "23:59:59", date-time "12/31/2026 23:59:59", as the
//   store formats them.
#pragma once
#include "store/table_def.h"

#include <QFontMetrics>

namespace ui {

// The px a value of the field takes at its widest in the common case.
int commonCaseWidth(const store::FieldDef& field, const QFontMetrics& metrics);

}
