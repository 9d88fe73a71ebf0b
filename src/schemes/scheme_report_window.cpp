/*
 * Lays out the title band and the column pairs of the scheme reports and runs their previews. The
 * free functions create elements under fixed names and later find them again by those names, so
 * addTitleLines must have run on a report before setTitleLines fills it. A list preview sets the
 * titles and the club column first, then goes through previewRows, which binds the table and
 * renders.
 */
#include "scheme_report_window.h"

#include "organisation/organisation_facts.h"
#include "store/bound_table.h"
#include "ui/shared_values.h"

namespace schemes {

namespace {

report::Element& centred(report::Band& band, std::string name, int top, double points)
{
    report::Element& e = band.addLabel(std::move(name), {}, 0, top);
    e.alignToBand = true;
    e.align = report::Align::Center;
    e.font.points = points;
    e.font.bold = true;
    return e;
}

}

void addTitleLines(report::Report& r, bool organisation)
{
    report::Band& title = r.band(report::BandKind::Title);
    // With an organisation line the title sits at 22, the date at 56 and the band is 78 high;
    // without it they are 0, 34 and 56.
    int top = 0;
    if (organisation) {
        centred(title, "OrgLabel", top, 12);
        top += 22;
    }
    centred(title, "TitleLabel", top, 18);
    report::Element& date = title.addSystem("PrintDate", report::SystemField::DateTime, 0, top + 34);
    date.font.points = 9;
    date.font.bold = true;
    title.height = top + 56;
}

void setTitleLines(report::Report& r, const std::string& organisation, const std::string& title)
{
    r.setTitle(QString::fromStdString(title));
    report::Band& band = r.band(report::BandKind::Title);
    if (report::Element* org = band.find("OrgLabel"))
        org->text = QString::fromStdString(organisation);
    band.find("TitleLabel")->text = QString::fromStdString(title);
}

void addColumns(report::Report& r, const std::vector<ReportColumn>& columns, double headingPoints, double dataPoints)
{
    report::Band& heads = r.band(report::BandKind::ColumnHeader);
    report::Band& detail = r.band(report::BandKind::Detail);
    for (const ReportColumn& c : columns) {
        report::Element& head =
            heads.addLabel(c.name + "Caption", QString::fromStdString(c.caption), c.left, 4, c.width);
        head.font.points = headingPoints;
        head.font.bold = true;
        report::Element& data = detail.addField(c.name + "Text", c.fields, c.left, 2, c.width);
        data.font.points = dataPoints;
        data.font.bold = true;
        data.mask = QString::fromStdString(c.mask);
    }
}

}

SchemeReportWindow::SchemeReportWindow(std::string database, QWidget* parent)
    : QWidget(parent), m_database(std::move(database))
{
    // Hidden explicitly, so that Qt does not show this child along with its parent.
    setVisible(false);
    m_report.setDataSource(&m_source);
}

void SchemeReportWindow::previewRows(const std::string& table, const std::string& index)
{
    // Must stay a named local: it holds the table bound until preview() returns, while an unnamed
    // temporary would end before it.
    const store::BoundTable bound(m_rows, m_database, table, index);
    m_report.preview();
}

void SchemeReportWindow::previewList(const std::string& table, const std::string& index)
{
    schemes::setTitleLines(m_report, organisation::fixedOrganisationName(m_database), ui::shared().selectedSchemeName);
    // The same report serves every preview, so visibility is set both ways; only hiding would
    // leave the column hidden for the next level. The names are those addColumns makes for a
    // column called "Club".
    const bool club = ui::shared().organisationLevel == "Club";
    m_report.element("ClubCaption").visible = !club;
    m_report.element("ClubText").visible = !club;
    previewRows(table, index);
}
