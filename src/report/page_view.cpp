// Sized exactly to the page, so the surrounding scroll area provides the scrolling.
#include "report/page_view.h"

#include "report/page_painter.h"

#include <QPainter>

#include <cmath>

namespace report {

// Shows one page of a report it does not own, so the report must outlive the widget. showPage
// stores the page and zoom and sets the widget's size from them; paintEvent then draws from the
// stored values.
PageView::PageView(const RenderedReport& report, QWidget* parent) : QWidget(parent), m_report(report)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::showPage(int page, double zoom)
{
    m_page = page;
    m_zoom = zoom;
    setFixedSize(static_cast<int>(std::lround(m_report.pageSize.width() * zoom)),
                 static_cast<int>(std::lround(m_report.pageSize.height() * zoom)));
    // A page change at the same zoom leaves the size as it was, so the repaint is asked for here.
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_page >= 0 && m_page < m_report.pageCount())
        paintPage(painter, m_report.pages[static_cast<std::size_t>(m_page)], m_zoom);
}

}
