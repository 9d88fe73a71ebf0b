// Reading order inside a placed band: texts grouped into lines by their tops,
// each line left to right. The text and comma-separated writers share it.
#pragma once
#include "report/rendered.h"

#include <vector>

namespace report {

using TextLine = std::vector<const RenderedText*>;

// A text joins the line above when its top lies within the first half of that
// line's height, so slightly offset texts in one row still read as one line.
std::vector<TextLine> bandLines(const RenderedBand& band);

}
