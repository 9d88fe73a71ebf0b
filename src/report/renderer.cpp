// Page layout in one forward pass. The footer's height is kept free on every
// page, so a page never has to be laid out twice once it is known to be the last.
#include "report/renderer.h"

#include "report/data_source.h"
#include "report/field_text.h"
#include "report/report.h"
#include "report/text_fitting.h"
#include "report/text_metrics.h"
#include "store/text_format.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Turns a report and its data into pages of placed texts, measured in layout units. run starts a
// page, sends each detail row and then the summary through placeFlowing, and closes the last page.
// Headers, footers and flowing bands all end up in place, which resolves the texts, has them
// fitted and moves m_y down the page. Page breaks follow from m_y, m_bodyTop and m_footerTop, so
// these must be right before a flowing band is placed.
int mmToUnits(double mm) { return static_cast<int>(std::lround(mm / 25.4 * kUnitsPerInch)); }

// An element without a height of its own is one line of its font tall.
int elementHeight(const Element& e) { return e.height > 0 ? e.height : lineHeight(e.font); }

// A stored line break or stray control byte prints as a blank, as it does on
// paper, so a saved text or CSV line never splits and the HTML stays valid.
QString printedText(QString text)
{
    // Characters are replaced one for one, so a carriage return with a line feed becomes two
    // blanks.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

// A band without a height of its own reaches down to its lowest visible element: one at top 10
// with height 20 makes it 30. With no visible element it is 0.
int bandHeight(const Band& band)
{
    if (band.height > 0)
        return band.height;
    int bottom = 0;
    for (const Element& e : band.elements)
        if (e.visible)
            bottom = std::max(bottom, e.top + elementHeight(e));
    return bottom;
}

class Layout {
public:
    Layout(const Report& report, double moment) : m_report(report), m_moment(moment)
    {
        const QSizeF paper = report.pageSize().size(QPageSize::Millimeter);
        m_out.title = printedText(report.title());
        m_out.pageSize = QSize(mmToUnits(paper.width()), mmToUnits(paper.height()));
        const QMarginsF& mm = report.marginsMm();
        m_out.margins = QMargins(mmToUnits(mm.left()), mmToUnits(mm.top()), mmToUnits(mm.right()),
                                 mmToUnits(mm.bottom()));
        m_out.saveFormats = report.saveFormats();
        m_contentWidth = m_out.pageSize.width() - m_out.margins.left() - m_out.margins.right();
        // With a page height of 1000, a bottom margin of 50 and a footer of 30, flowing bands must
        // end by 920. A missing or invisible footer takes no room.
        m_footerTop = m_out.pageSize.height() - m_out.margins.bottom()
                      - heightOf(BandKind::PageFooter);
    }

    RenderedReport run()
    {
        DataSource* source = m_report.dataSource();
        // The rewind comes before startPage, because title and header bands may hold data texts,
        // which read the current row.
        if (source)
            source->first();
        startPage();
        const Band* detail = printable(BandKind::Detail);
        // Without a source or a printable detail band no rows are placed, but headers, summary and
        // footer still are. The source moves on only after a row is placed, so at a page break the
        // footer and the new headers read the row that goes onto the new page.
        for (int row = 0; source && detail && !source->atEnd(); ++row, source->next())
            placeFlowing(*detail, row);
        if (const Band* summary = printable(BandKind::Summary))
            placeFlowing(*summary, -1);
        closePage(true);
        // m_out is a member, so without the move the whole report would be copied. It is left
        // emptied, so run serves one call per Layout.
        return std::move(m_out);
    }

private:
    const Band* printable(BandKind kind) const
    {
        const Band* band = m_report.findBand(kind);
        return band && band->visible ? band : nullptr;
    }

    int heightOf(BandKind kind) const
    {
        const Band* band = printable(kind);
        return band ? bandHeight(*band) : 0;
    }

    void startPage()
    {
        // The page is added first: place appends to the last page, and the page number is the
        // count of pages.
        m_out.pages.emplace_back();
        m_y = m_out.margins.top();
        const bool firstPage = m_out.pages.size() == 1;
        if (const Band* header = printable(BandKind::PageHeader);
            header && (!firstPage || m_report.pageHeaderOnFirstPage()))
            place(*header, -1);
        if (const Band* title = printable(BandKind::Title); title && firstPage)
            place(*title, -1);
        if (const Band* columns = printable(BandKind::ColumnHeader))
            place(*columns, -1);
        // Marks the end of the headers, so placeFlowing can tell whether anything has flowed onto
        // this page yet.
        m_bodyTop = m_y;
    }

    void closePage(bool last)
    {
        const Band* footer = printable(BandKind::PageFooter);
        if (footer && (last || m_report.footerPages() == FooterPages::Every)) {
            // Jumps to the reserved strip, however far the body came; nothing may flow onto this
            // page afterwards.
            m_y = m_footerTop;
            place(*footer, -1);
        }
    }

    // Details and the summary move to a new page when they would reach the footer,
    // unless nothing but headers is on this page yet: an overlong band prints anyway.
    void placeFlowing(const Band& band, int row)
    {
        // With m_footerTop at 900, a band of 40 at 860 ends exactly there and stays, while at 861
        // it moves on. Without the second test, a band taller than the page would leave a page of
        // headers alone before it.
        if (m_y + bandHeight(band) > m_footerTop && m_y > m_bodyTop) {
            closePage(false);
            startPage();
        }
        place(band, row);
    }

    void place(const Band& band, int row)
    {
        RenderedBand out;
        out.kind = band.kind;
        out.row = row;
        out.rect = QRect(m_out.margins.left(), m_y, m_contentWidth, bandHeight(band));
        std::vector<const Element*> shown;
        // Elements skipped here leave no entry in the result, so texts and find do not see them. A
        // visible one skipped for its colour still counts in bandHeight.
        for (const Element& e : band.elements)
            if (e.visible && !inPageColour(e.colour))
                shown.push_back(&e);
        out.texts.reserve(shown.size());
        for (const Element* e : shown)
            out.texts.push_back(resolve(*e, out.rect));
        std::vector<FitItem> items;
        items.reserve(shown.size());
        // The items point into out.texts, so that vector must be complete before this loop and
        // must not grow until fitBand is done. Both vectors hold the same elements in the same
        // order, so one index serves both.
        for (std::size_t i = 0; i < shown.size(); ++i)
            items.push_back({&out.texts[i], shown[i]->alignToBand});
        fitBand(items, out.rect);
        m_y += out.rect.height();
        m_out.pages.back().bands.push_back(std::move(out));
    }

    RenderedText resolve(const Element& e, const QRect& bandRect) const
    {
        RenderedText t;
        t.name = e.name;
        t.text = printedText(textOf(e));
        t.align = e.align;
        t.font = e.font;
        t.colour = e.colour;
        // An element at left 20 in a band starting at 50 lands at 70; with alignToBand its left is
        // ignored and it spans the band from 50.
        const int left = e.alignToBand ? bandRect.left() : bandRect.left() + e.left;
        // Width 0 stays 0 here: the fitting gives it its text's width.
        const int width = e.alignToBand ? bandRect.width() : e.width;
        t.rect = QRect(left, bandRect.top() + e.top, width, elementHeight(e));
        return t;
    }

    QString textOf(const Element& e) const
    {
        switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::DataText:
            return dataText(e);
        case Element::Kind::SystemData:
            // The element's text leads in the value: "Page " on the third page gives "Page 3".
            return e.text + systemText(e.system);
        }
        return {};
    }

    // Side by side values leave out the empty ones, so no double blanks appear.
    QString dataText(const Element& e) const
    {
        const DataSource* source = m_report.dataSource();
        // Past the last row there is nothing to read, so data texts in a summary placed after all
        // the rows come out blank.
        if (!source || source->atEnd())
            return {};
        QStringList parts;
        for (const std::string& name : e.fields) {
            if (name.empty())
                continue;
            const QString part = fieldText(source->field(name), e.mask);
            if (!part.isEmpty())
                parts << part;
        }
        return parts.join(u' ');
    }

    QString systemText(SystemField field) const
    {
        switch (field) {
        case SystemField::ReportTitle:
            return m_report.title();
        case SystemField::Date:
            return QString::fromStdString(store::formatDate(m_moment));
        case SystemField::Time:
            return QString::fromStdString(store::formatTime(m_moment));
        case SystemField::DateTime:
            return QString::fromStdString(store::formatDateTime(m_moment));
        case SystemField::PageNumber:
            // Pages started so far, which is the current page counted from 1.
            return QString::number(m_out.pages.size());
        }
        return {};
    }

    const Report& m_report;
    // One moment serves the whole report, so date and time read the same on every page.
    double m_moment;
    RenderedReport m_out;
    int m_contentWidth = 0;
    int m_footerTop = 0;
    // Top of the next band on the current page.
    int m_y = 0;
    int m_bodyTop = 0;
};

}

// The report is const, but its data source is moved: it is rewound and, with a printable detail
// band, left at its end.
RenderedReport renderReport(const Report& report, double printMoment)
{
    arialHasItsMetrics();   // warns once when the layouts' font widths are missing
    return Layout(report, printMoment).run();
}

}
