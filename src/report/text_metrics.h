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

// Layout units, rounded up.
int textWidth(const Font& font, const QString& text);
int lineHeight(const Font& font);

}
