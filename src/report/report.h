// A banded report over one data source, as a report window builds it: bands and
// elements, the page, the title and the options, all settable up to the preview.
// preview() renders the report now and hands it to the current previewer (the
// modal preview window, or the recorder the tests install), then runs the
// after-preview hook.
#pragma once
#include "report/band.h"
#include "report/rendered.h"

#include <QMarginsF>
#include <QPageSize>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace report {

class DataSource;

enum class FooterPages { Every, LastOnly };

class Report {
public:
    Report();

    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }

    // The band of that kind, made empty on first use; one band per kind.
    Band& band(BandKind kind);
    const Band* findBand(BandKind kind) const;
    // An element of any band by name; ReportError when there is none.
    Element& element(const std::string& name);

    // Not owned; it must outlive render() and preview(). None: a report without rows.
    void setDataSource(DataSource* source) { m_source = source; }
    DataSource* dataSource() const { return m_source; }

    // Portrait. The default paper is the default printer's, A4 without a printer.
    void setPageSize(const QPageSize& size) { m_pageSize = size; }
    const QPageSize& pageSize() const { return m_pageSize; }
    void setMarginsMm(const QMarginsF& mm) { m_marginsMm = mm; }
    const QMarginsF& marginsMm() const { return m_marginsMm; }

    void setPageHeaderOnFirstPage(bool on) { m_headerOnFirstPage = on; }
    bool pageHeaderOnFirstPage() const { return m_headerOnFirstPage; }
    // The footer's space is kept free on every page either way.
    void setFooterPages(FooterPages pages) { m_footerPages = pages; }
    FooterPages footerPages() const { return m_footerPages; }

    // Text, HTML and comma-separated files only where the report allows them.
    void setSaveFormats(SaveFormats formats) { m_saveFormats = formats | SaveFormat::Pdf; }
    SaveFormats saveFormats() const { return m_saveFormats; }

    void setAfterPreview(std::function<void()> hook) { m_afterPreview = std::move(hook); }

    // printMoment: the print date and time as a day count (see store/value.h).
    RenderedReport render(double printMoment) const;
    RenderedReport render() const;
    // Modal: returns when the preview is closed, after the after-preview hook.
    void preview();

private:
    QString m_title;
    std::map<BandKind, std::unique_ptr<Band>> m_bands;
    DataSource* m_source = nullptr;
    QPageSize m_pageSize;
    QMarginsF m_marginsMm{12.7, 12.7, 12.7, 12.7};
    bool m_headerOnFirstPage = true;
    FooterPages m_footerPages = FooterPages::Every;
    SaveFormats m_saveFormats = SaveFormat::Pdf;
    std::function<void()> m_afterPreview;
};

// The default printer's paper, A4 when no printer is installed.
QPageSize defaultPaper();
// The present moment as a day count.
double nowAsDays();

}
