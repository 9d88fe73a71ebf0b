/*
 * Sets up the off-screen window and its A4 report over `MasterTable`, and offers one helper for
 * centred headings.
 */
#include "report_form.h"

namespace results {

ReportForm::ReportForm(std::string database, const char* objectName, const QString& title, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(title);
    // Showing it runs the preview; the form itself is never seen.
    setAttribute(Qt::WA_DontShowOnScreen);
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);
    m_report.setTitle(title);
}

report::Element& centredHeading(report::Band& band, const std::string& name, int top, double points, bool reportTitle)
{
    // The title variant takes its text from the report itself; the label starts empty, and the
    // caller sets its text through the returned element or by name.
    report::Element& e = reportTitle ? band.addSystem(name, report::SystemField::ReportTitle, 0, top)
                                     : band.addLabel(name, {}, 0, top);
    e.alignToBand = true;
    e.align = report::Align::Center;
    e.font.points = points;
    e.font.bold = true;
    return e;
}

}
