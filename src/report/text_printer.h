// The help windows' printing: lines of plain text in one font, wrapped at the
// page's width and carried onto as many pages as they need.
#pragma once
#include "report/band.h"

#include <QStringList>

class QFont;
class QPagedPaintDevice;

namespace report {

// Prints on the device as it is set up (a printer from the print dialog, or a PDF
// writer); the margin, in millimetres, lies inside the device's printable area.
// An empty line keeps its line of space. False when printing could not start.
bool printLines(QPagedPaintDevice& device, const QStringList& lines, const Font& font,
                double marginMm = 20.0);

// The same in a help text's own screen font (10 points when it gives none).
bool printLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font);

}
