/*
 * Turns the size the catalogue declares for a field into room on screen, as a string of X's to
 * measure a label by or as a list's least contents length, both through one lookup that throws for
 * an unknown field.
 */
#include "shown_text_room.h"

#include "catalogue/catalogue_entry.h"

#include <QComboBox>
#include <QLabel>
#include <stdexcept>

namespace registers {

namespace {

int fieldCharacters(const std::string& table, const std::string& field)
{
    const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry(table);
    const int at = entry ? entry->def.fieldIndex(field) : -1;
    if (at < 0)
        throw std::logic_error("no field " + table + "." + field + " in the catalogue");
    return entry->def.fields[static_cast<std::size_t>(at)].size;
}

}

QString widestValue(const std::string& table, const std::string& field)
{
    return QString(fieldCharacters(table, field), QLatin1Char('X'));
}

void keepRoomFor(QLabel& label, const QString& widest)
{
    const QString shown = label.text();
    // The size hint follows the text held, so the widest text is put in, measured and taken out
    // again; a font set on the label later is not allowed for.
    label.setText(widest);
    const int width = label.sizeHint().width();
    label.setText(shown);
    // A least width set outright is what a layout keeps to, whatever the label later holds.
    label.setMinimumWidth(width);
}

void keepRoomFor(QComboBox& list, const std::string& table, const std::string& field)
{
    list.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list.setMinimumContentsLength(fieldCharacters(table, field));
}

}
