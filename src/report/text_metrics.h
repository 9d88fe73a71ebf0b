// Fonts in layout units. A report's point sizes are physical, so on any device a
// font is sized by how many device pixels one layout unit covers there; text is
// measured once, at 96 dots to the inch, to lay pages out the same for every device.
#pragma once
#include "report/band.h"

#include <QFont>

class QPaintDevice;

namespace report {

// scale: device pixels per layout unit on that device (e.g. zoom on screen).
QFont deviceFont(const Font& font, double scale, const QPaintDevice& device);

// Report layouts are placed for Arial's widths. Whether "Arial" gives a font
// with those widths here; checked once, with a warning on standard error when it
// does not (texts then still keep to their places, cut or shrunk). The user is
// told by the first preview (FontNotice).
bool arialHasItsMetrics();

// Layout units, rounded up.
int textWidth(const Font& font, const QString& text);
int lineHeight(const Font& font);

}
