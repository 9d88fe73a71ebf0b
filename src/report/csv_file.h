// The report as a comma-separated file: a heading record, then one record per
// detail band (every line of it), every value quoted with inner quotes doubled.
// Every record has as many fields as the detail band has elements; each field
// is headed by the column caption printed above it, or by an empty heading. A
// report without rows gives its captions alone. Titles, page headers, footers and the summary are page
// decoration and stay out.
#pragma once
#include "report/rendered.h"

namespace report {

QString reportAsCsv(const RenderedReport& report);
QString csvQuoted(const QString& value);

}
