// The page list is worked out before painting, so copies and ranges combine the
// same way on every printer.
#include "report/print_report.h"

#include "report/page_painter.h"

#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace report {

namespace {

// 0-based page numbers in the order they go to the printer.
std::vector<int> printOrder(const RenderedReport& report, const QPrinter& printer)
{
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> chosen;
    // Ranges count pages from 1 and p counts from 0: the range 2-3 chooses pages 1 and 2.
    for (int p = 0; p < report.pageCount(); ++p)
        if (ranges.isEmpty() || ranges.contains(p + 1))
            chosen.push_back(p);

    // A printer that makes the copies itself is sent each page once; repeating them here too would
    // turn 3 copies into 9.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> order;
    // Two copies of pages 0 and 1 go out as 0 1 0 1 when collated, else as 0 0 1 1.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            order.insert(order.end(), chosen.begin(), chosen.end());
    } else {
        for (int p : chosen)
            order.insert(order.end(), static_cast<std::size_t>(copies), p);
    }
    return order;
}

}

void preparePrinter(QPrinter& printer, const RenderedReport& report)
{
    const QSizeF points(report.pageSize.width() * 72.0 / kUnitsPerInch,
                        report.pageSize.height() * 72.0 / kUnitsPerInch);
    printer.setPageSize(QPageSize(points, QPageSize::Point));
    // The size already has the report's own width and height, so Landscape would swap them.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(report.title);
    // Zero for both ends means no range, so the whole report prints unless the dialog sets one.
    printer.setFromTo(0, 0);
}

bool printReport(const RenderedReport& report, QPrinter& printer)
{
    const std::vector<int> order = printOrder(report, printer);
    // A range that misses the report, such as 8-9 of three pages, counts as success and starts
    // nothing on the printer.
    if (order.empty())
        return true;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.logicalDpiX() / kUnitsPerInch;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // begin has already opened the first page, so newPage is needed only between pages.
        if (i > 0 && !printer.newPage())
            return false;
        paintPage(painter, report.pages[static_cast<std::size_t>(order[i])], scale);
    }
    return painter.end();
}

}
