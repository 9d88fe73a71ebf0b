// Printing a rendered report on a printer the user has chosen in the print
// dialog: the pages of the chosen range, as many copies as asked for.
#pragma once
#include "report/rendered.h"

class QPrinter;

namespace report {

// Before the dialog: the report's paper, the whole sheet as the page (the report
// keeps its own margins) and the document name.
void preparePrinter(QPrinter& printer, const RenderedReport& report);

// Pages outside the printer's page ranges are left out; with no range every page
// prints. Copies the printer cannot make itself are printed here, collated when
// the printer asks for it. False when printing could not start or failed.
bool printReport(const RenderedReport& report, QPrinter& printer);

}
