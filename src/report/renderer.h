// Lays a report out on pages: walks the data source once, resolves every text
// and breaks pages when the next band would run into the page footer's space.
#pragma once
#include "report/rendered.h"

namespace report {

class Report;

// printMoment: the print date and time as a day count. Data-aware text outside
// the detail band reads the row current when its band is laid out: the title and
// a page's headers read the page's first row; the summary and a page's footer come
// after their rows and read the next one, blank after the last.
RenderedReport renderReport(const Report& report, double printMoment);

}
