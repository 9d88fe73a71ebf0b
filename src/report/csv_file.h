// The report as a comma-separated file: the column captions once, then one
// record per detail band (every line of it), every value quoted with inner
// quotes doubled. Titles, page headers, footers and the summary are page
// decoration and stay out.
#pragma once
#include "report/rendered.h"

namespace report {

QString reportAsCsv(const RenderedReport& report);
QString csvQuoted(const QString& value);

}
