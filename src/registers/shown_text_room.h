// Room for what a label or a drop-down list will show, fixed as the window is
// built, so the window's least size never follows what it later shows: a prompt
// of the window's own, or a value read from a table (a member's name, a club's),
// which takes up to its field's width.
#pragma once
#include <QString>

#include <string>

class QComboBox;
class QLabel;

namespace registers {

// A value of the catalogue table's text field at its widest: as many capital X's
// as the field holds characters, the measure Qt gives a drop-down list's
// contents; a real name of that length is narrower. Throws std::logic_error for
// a table or field the catalogue does not declare.
QString widestValue(const std::string& table, const std::string& field);

// The label is never narrower than it is showing `widest`; it may be given more.
void keepRoomFor(QLabel& label, const QString& widest);

// The list is as wide as the field's widest value, whatever its entries.
void keepRoomFor(QComboBox& list, const std::string& table, const std::string& field);

}
