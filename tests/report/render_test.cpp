// Rendering the sample report over a store table: where pages break, which bands
// print on which page, how fields, masks and system data resolve, and that
// changes made at run time show in the next render.
#include "report_fixture.h"

#include "report/errors.h"
#include "store/errors.h"

namespace {

using namespace reporttest;
using report::BandKind;
using report::RenderedReport;

std::vector<BandKind> kindsOnPage(const RenderedReport& r, int page)
{
    std::vector<BandKind> kinds;
    for (const auto& band : r.pages.at(static_cast<std::size_t>(page)).bands)
        kinds.push_back(band.kind);
    return kinds;
}

std::vector<int> detailsPerPage(const RenderedReport& r)
{
    std::vector<int> counts;
    for (int p = 0; p < r.pageCount(); ++p)
        counts.push_back(r.detailCount(p));
    return counts;
}

using Render = ReportTest;

TEST_F(Render, PagesBreakWhenTheNextDetailWouldReachTheFooter)
{
    struct Case {
        const char* what;
        bool headerOnFirstPage;
        int rows;
        std::vector<int> perPage;
    };
    const Case cases[] = {
        {"page 1 full", true, 8, {8}},
        {"one row over", true, 9, {8, 1}},
        {"three pages", true, 20, {8, 9, 3}},
        {"no header on page 1 leaves room for one more", false, 20, {9, 9, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_report = report::Report();
        m_report.setPageHeaderOnFirstPage(c.headerOnFirstPage);
        const RenderedReport r = renderSample(numberedRows(c.rows));
        EXPECT_EQ(detailsPerPage(r), c.perPage);

        // Rows come once each, in order, across the pages.
        QStringList expected;
        for (int i = 1; i <= c.rows; ++i)
            expected << QString::number(i);
        EXPECT_EQ(r.texts("PosT"), expected);

        // No detail reaches into the footer's space.
        for (const auto& page : r.pages) {
            for (const auto& band : page.bands) {
                if (band.kind == BandKind::Detail) {
                    EXPECT_LE(band.rect.top() + band.rect.height(), 1123 - 60);
                }
            }
        }
    }
}

TEST_F(Render, BandsPrintOnTheirPages)
{
    m_report.setPageHeaderOnFirstPage(false);
    const RenderedReport r = renderSample(numberedRows(20));
    ASSERT_EQ(r.pageCount(), 3);

    using K = BandKind;
    const std::vector<K> first{K::Title, K::ColumnHeader, K::Detail};
    const auto page1 = kindsOnPage(r, 0);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), page1.begin()));
    EXPECT_EQ(page1.back(), K::PageFooter);
    EXPECT_EQ(kindsOnPage(r, 1).front(), K::PageHeader);
    EXPECT_EQ(kindsOnPage(r, 1)[1], K::ColumnHeader);
    const auto page3 = kindsOnPage(r, 2);
    EXPECT_EQ(page3[page3.size() - 2], K::Summary);
    EXPECT_EQ(r.texts("HeaderLabel").size(), 2);
    EXPECT_EQ(r.texts("TitleData"), QStringList{QStringLiteral("Kimberley")});
    EXPECT_EQ(r.texts("NameCaption").size(), 3);
    EXPECT_EQ(r.texts("PageNo"), (QStringList{"Page 1", "Page 2", "Page 3"}));

    // The footer sits at the foot of every page, wherever the details ended.
    for (const auto& page : r.pages)
        EXPECT_EQ(page.bands.back().rect.top(), 1123 - 60);
}

TEST_F(Render, FooterOnTheLastPageOnly)
{
    m_report.setFooterPages(report::FooterPages::LastOnly);
    const RenderedReport r = renderSample(numberedRows(20));
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.texts("PageNo"), QStringList{QStringLiteral("Page 3")});
    EXPECT_EQ(kindsOnPage(r, 2).back(), BandKind::PageFooter);
    // The space stays free, so the pages break as they do with a footer on each.
    EXPECT_EQ(detailsPerPage(r), (std::vector<int>{8, 9, 3}));
}

TEST_F(Render, DetailTextsResolveFromTheRow)
{
    const RenderedReport r = renderSample(awkwardRows());
    EXPECT_EQ(r.texts("PosT"), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(r.texts("MemberT"), (QStringList{"J Smith", "O'Brien & \"Sons\" <Loft>", "Comma, Name",
                                               "LOFTS THAT DID NOT MAKE THE BOARD"}));
    // Side by side under one caption; an empty part leaves no double blank.
    EXPECT_EQ(r.texts("RingT"), (QStringList{"2020 ZA 12345", "2021 777", "2019 SA 4", ""}));
    // A blank field keeps its place with an empty text.
    EXPECT_EQ(r.texts("ColT"), (QStringList{"BB", "", "RC", ""}));
    EXPECT_EQ(r.texts("VelT"), (QStringList{"1234.5000", "87.2500", ".0000", ""}));

    // Outside the detail band, data text reads the first row; system data the moment.
    EXPECT_EQ(r.texts("FirstMember"), QStringList{QStringLiteral("J Smith")});
    EXPECT_EQ(r.texts("PrintDate"), QStringList{QStringLiteral("03/07/2026")});
    EXPECT_EQ(r.texts("PrintTime"), QStringList{QStringLiteral("14:05:09")});

    // Positions: element offsets within the band, the band below the headers.
    const report::RenderedText* first = r.find("MemberT");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect, QRect(60, 60 + 100 + 40 + 10, 210, first->rect.height()));
}

TEST_F(Render, ReboundFieldPrintsTheNewField)
{
    renderSample(awkwardRows());
    m_report.element("NomT").setField("DivNom");
    EXPECT_EQ(m_report.render(printMoment()).texts("NomT"), (QStringList{"D1", "", "D3", ""}));

    m_report.element("NomT").setField("");
    EXPECT_EQ(m_report.render(printMoment()).texts("NomT"), (QStringList{"", "", "", ""}));

    m_report.element("NomT").setField("NoSuchField");
    EXPECT_THROW(m_report.render(printMoment()), store::EngineError);
    EXPECT_THROW(m_report.element("NoSuchElement"), report::ReportError);
}

TEST_F(Render, ReportWithoutRowsStillPrintsTitleHeadersAndFooter)
{
    using K = BandKind;
    const std::vector<K> expected{K::PageHeader, K::Title, K::ColumnHeader, K::Summary, K::PageFooter};

    const RenderedReport empty = renderSample({});
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(kindsOnPage(empty, 0), expected);
    EXPECT_EQ(empty.texts("TitleData"), QStringList{QStringLiteral("Kimberley")});
    EXPECT_EQ(empty.texts("FirstMember"), QStringList{QString()});

    m_report.setDataSource(nullptr);
    EXPECT_EQ(kindsOnPage(m_report.render(printMoment()), 0), expected);
}

TEST_F(Render, RunTimeChangesShowInTheNextRender)
{
    renderSample(awkwardRows());
    report::Element& caption = m_report.element("NomCaption");
    caption.text = QStringLiteral("Nominations");
    caption.font = {QStringLiteral("Courier"), 12, true, false};
    caption.colour = Qt::red;
    caption.align = report::Align::Right;
    m_report.element("ColCaption").visible = false;
    // A taller page header moves everything below it down, as a certificate's offset does.
    m_report.band(BandKind::PageHeader).height = 160;

    const RenderedReport r = m_report.render(printMoment());
    const report::RenderedText* nom = r.find("NomCaption");
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(nom->text, QStringLiteral("Nominations"));
    EXPECT_EQ(nom->font, (report::Font{QStringLiteral("Courier"), 12, true, false}));
    EXPECT_EQ(nom->colour, QColor(Qt::red));
    EXPECT_EQ(nom->align, report::Align::Right);
    EXPECT_EQ(r.find("ColCaption"), nullptr);
    EXPECT_EQ(r.find("TitleData")->rect.top(), 160 + 10);
}

TEST_F(Render, WalksTheTableInItsIndexOrAppendOrder)
{
    sheet(awkwardRows());
    buildSampleReport(m_report);

    report::TableSource appendOrder(*m_table);
    m_report.setDataSource(&appendOrder);
    EXPECT_EQ(m_report.render(printMoment()).texts("PosT"), (QStringList{"1", "2", "3", ""}));

    report::TableSource byVelocity(*m_table, "ByVelocity");
    m_report.setDataSource(&byVelocity);
    const QStringList order = m_report.render(printMoment()).texts("VelT");
    EXPECT_EQ(order.mid(0, 3), (QStringList{"1234.5000", "87.2500", ".0000"}));
}

}
