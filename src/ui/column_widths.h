// How wide a grid column is made: wide enough for its heading, the widest value
// it shows and the value its field holds at its widest in the common case, but
// for its values no wider than a cap of 32 average characters. The cap holds a
// common-case value whole on one line (a club's name as clubs write it, an
// e-mail address, a race named after its release point); a longer one, such as
// a member name of the field's 35 characters or a club's name of 30 in capitals,
// wraps at its blanks onto the cell's second line (one with no blank to wrap at
// is elided), and the cell's tooltip shows it whole. A heading is always whole:
// it names the column.
// The common case by field kind:
//   text of n characters: n average characters, but no fewer than 4 and no more
//     than 16 (a name longer than that is met by its shown width, not a guess);
//   whole number: 6 digits ("999999"); fraction or currency: "99999.9999";
//   date "12/31/2026", time "23:59:59", date-time "12/31/2026 23:59:59", as the
//   store formats them.
#pragma once
#include "store/table_def.h"

#include <QFontMetrics>
#include <QString>

class QTableView;

namespace ui {

// The px a value of the field takes at its widest in the common case.
int commonCaseWidth(const store::FieldDef& field, const QFontMetrics& metrics);

// The px a column of the view takes to show `text` on one line in its cells, the
// cell's margins and the grid line included.
int columnWidthFor(const QTableView& view, const QString& text);

// The widest a column of the view is made for its values (the cap above), in px
// as columnWidthFor counts them.
int cappedColumnWidth(const QTableView& view);

}
