// The report as a plain text file: one line per line of each band, page after
// page, each text at the character column its position on the page gives, so
// the columns stay where they are on paper.
#pragma once
#include "report/rendered.h"

namespace report {

// unitsPerColumn: layout units per character column (6 suits 8 to 9 point print).
// Right-aligned texts end at their right edge's column. A text that would run into
// the one before it keeps a single blank after it instead. Pages are separated by
// an empty line.
QString reportAsText(const RenderedReport& report, double unitsPerColumn = 6.0);

}
