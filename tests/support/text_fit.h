// Finds text a shown window cuts: each visible control's text measured with the
// control's own font against the room the style gives it, so a value, caption or
// grid column that the user would only see in part is named with both widths.
#pragma once
#include <QString>
#include <QWidget>
#include <ostream>
#include <vector>

namespace testsupport {

struct TextCut {
    QString window;    // the window's object name
    QString control;   // the control's object name (an unnamed part: its named owner's)
    QString text;      // the whole text the control holds
    int needs = 0;     // px the text takes
    int has = 0;       // px the control gives it
    bool tall = false; // the sizes are heights (a caption of several lines), not widths

    QString describe() const;
    bool operator==(const TextCut&) const = default;
};

void PrintTo(const TextCut& cut, std::ostream* os);

// Every visible control of the shown window whose text does not fit: line edits
// (and what derives from them: data edits, figure boxes, the edit inside a date
// or spin box), labels (one line by width; word-wrapped or several lines by the
// height they need at their width), push buttons, check boxes and radio buttons,
// combo boxes (the current text), list views (each item against the viewport)
// and table views (each heading and each shown cell against its whole column:
// a column reached by the grid's own sideways scroll is not cut; a value elided
// in a column at the cap of ui/column_widths.h whose tooltip holds it whole is
// not cut either). The standard file dialog is Qt's and is passed over.
std::vector<TextCut> cutTexts(const QWidget& window);

}
