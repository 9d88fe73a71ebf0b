/*
 * Sets up the hidden A4 window with its report and centred labels, and previews the report while
 * its table is bound.
 */
#include "redev_print_window.h"

#include "store/bound_table.h"
#include "league/league_tables.h"

report::Element& centredLabel(report::Band& band, std::string name, int top, double points, bool bold)
{
    report::Element& e = band.addLabel(std::move(name), {}, 0, top);
    e.alignToBand = true;
    e.align = report::Align::Center;
    e.font.points = points;
    e.font.bold = bold;
    return e;
}

RedevPrintWindow::RedevPrintWindow(std::string database, QWidget* parent)
    : QWidget(parent), m_database(std::move(database))
{
    setVisible(false);
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);
}

void RedevPrintWindow::preview()
{
    // Needs its name: an unnamed temporary would be gone at the semicolon, before the preview
    // reads a row.
    const store::BoundTable bound(MasterTable, m_database, league::tempTable);
    m_report.preview();
}
