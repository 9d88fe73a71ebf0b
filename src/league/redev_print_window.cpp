#include "redev_print_window.h"

#include "store/bound_table.h"
#include "league/league_tables.h"

RedevPrintWindow::RedevPrintWindow(std::string database, QWidget* parent)
    : QWidget(parent), m_database(std::move(database))
{
    setVisible(false);
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);
}

void RedevPrintWindow::preview()
{
    const store::BoundTable bound(MasterTable, m_database, league::tempTable);
    m_report.preview();
}
