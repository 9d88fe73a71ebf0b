// Draws rendered pages: on the preview's page widget, on a printer, into a PDF
// file or an image. Every device gets the same page, scaled.
#pragma once
#include "report/rendered.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

namespace report {

// scale: device pixels per layout unit. Draws at the painter's origin; the page
// background is left to the caller.
void paintPage(QPainter& painter, const RenderedPage& page, double scale);

// A white page image at the given resolution (dots per inch).
QImage pageImage(const RenderedReport& report, int page, double dpi = 96.0);

// The report as a PDF file's bytes, every page; empty when it could not be made.
// Made whole in memory: the file is put in place only once it is complete.
QByteArray reportAsPdf(const RenderedReport& report);
// ReportError naming the file when it cannot be written.
void writePng(const RenderedReport& report, int page, const QString& path, double dpi = 96.0);

}
