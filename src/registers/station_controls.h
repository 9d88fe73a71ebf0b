// Controls the registers' windows share: the six co-ordinate edits with their
// example line, entry fields of a fixed length, buttons that Enter in a field
// never presses, panels coloured as a guide, and the move between the program's
// text and Qt's.
#pragma once
#include "registers/coordinates.h"
#include "ui/text_conversion.h"

#include <QColor>
#include <QString>
#include <array>
#include <string>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace registers {

using CoordinateEdits = std::array<QLineEdit*, 6>;

// The edits "Lat1Edit" .. "Long3Edit" in rows "Latitude" and "Longitude", under
// "Degrees", "Minutes", "Seconds" and the example (say "30", "08", "52.17"), on a
// new widget under `parent`.
QWidget* buildCoordinateEdits(QWidget* parent, CoordinateEdits& edits, const std::array<QString, 3>& example);

std::array<std::string, 6> coordinateTexts(const CoordinateEdits& edits);
void showCoordinateTexts(const CoordinateEdits& edits, const std::array<std::string, 6>& texts);
QLineEdit* coordinateEdit(const CoordinateEdits& edits, CoordinateField field);

// The aqua text on stations and race names, named "Memo1": a station is the town a
// race is flown from, and each race gets its own name in three steps.
QPlainTextEdit* explanationMemo(QWidget* parent);

// A push button named `name` that is no dialog's default: Enter in a field never presses it.
QPushButton* plainButton(QWidget* parent, const char* name, const QString& caption);

// A line edit named `name` that takes at most `maxLength` characters.
QLineEdit* entryField(QWidget* parent, const QString& name, int maxLength);

// Panels coloured as a guide: the one waiting for input grey, the others silver.
inline const QColor waitingColour(128, 128, 128);
inline const QColor restingColour(192, 192, 192);
// A framed panel named `name` that shows its colour.
QFrame* colouredPanel(QWidget* parent, const char* name);
void setPanelColour(QWidget& panel, const QColor& colour);

using ui::qs;
using ui::str;

}
