// The report object a window holds; rendering and previewing are handed on.
#include "report/report.h"

#include "report/errors.h"
#include "report/previewer.h"
#include "report/renderer.h"
#include "store/value.h"

#include <QDateTime>
#include <QPrinterInfo>

namespace report {

// Bands live in a map by kind and are made as they are asked for; output is left to the renderer,
// which reads the report back. Every way to a rendered report ends in render(double), and
// preview() and the plain render() fill in the present moment.
QPageSize defaultPaper()
{
    const QPageSize size = QPrinterInfo::defaultPrinter().defaultPageSize();
    return size.isValid() ? size : QPageSize(QPageSize::A4);
}

double nowAsDays()
{
    // A single clock reading gives both parts, so a call at midnight cannot pair the old day with
    // the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return store::encodeDate(d.year(), d.month(), d.day())
           + store::encodeTime(t.hour(), t.minute(), t.second());
}

Report::Report() : m_pageSize(defaultPaper()) {}

Band& Report::band(BandKind kind)
{
    auto& slot = m_bands[kind];
    if (!slot)
        slot = std::make_unique<Band>(kind);
    return *slot;
}

const Band* Report::findBand(BandKind kind) const
{
    const auto it = m_bands.find(kind);
    return it == m_bands.end() ? nullptr : it->second.get();
}

Element& Report::element(const std::string& name)
{
    // Bands are searched in the order of their kinds, so the earliest kind wins when two bands
    // hold the same name.
    for (auto& [kind, band] : m_bands)
        if (Element* e = band->find(name))
            return *e;
    throw ReportError("Report has no element '" + name + "'");
}

RenderedReport Report::render(double printMoment) const { return renderReport(*this, printMoment); }

RenderedReport Report::render() const { return render(nowAsDays()); }

void Report::preview()
{
    currentPreviewer().preview(render());
    if (m_afterPreview)
        m_afterPreview();
}

}
