/*
 * Prepares a register report's page and heading once, lets a derived window add its columns, and
 * then previews a table on request. Column captions and fields go into separate bands but share
 * their left edge and width, which keeps them aligned. A member choice travels through the shared
 * values, since the picker is known here only as a dialog.
 */
#include "register_print_window.h"

#include "store/bound_table.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

RegisterPrintWindow::RegisterPrintWindow(std::string database, const char* objectName, int detailHeight,
                                         QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(objectName));
    // A report form: showing it runs the preview; the form itself stays off screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);

    report::Band& title = m_report.band(report::BandKind::Title);
    title.height = 44;
    report::Element& heading = title.addSystem("QRSysData1", report::SystemField::ReportTitle, 0, 8);
    heading.alignToBand = true;
    heading.align = report::Align::Center;
    heading.font.points = 14;
    heading.font.bold = true;
    m_report.band(report::BandKind::ColumnHeader).height = 24;
    m_report.band(report::BandKind::Detail).height = detailHeight;
}

void RegisterPrintWindow::addColumns(const std::vector<Column>& columns)
{
    report::Band& header = m_report.band(report::BandKind::ColumnHeader);
    report::Band& detail = m_report.band(report::BandKind::Detail);
    for (const Column& c : columns) {
        header.addLabel(c.captionName, QString::fromUtf8(c.caption), c.left, 4, c.width).font.bold = true;
        detail.addField(c.textName, c.fields, c.left, 2, c.width);
    }
}

std::string RegisterPrintWindow::pickMember()
{
    // Reached by class name: the picker belongs to the registers' windows.
    auto* picker = qobject_cast<QDialog*>(ui::windows() ? ui::windows()->byClass("TMemberListWindow") : nullptr);
    // No window registry, no such window, or one that is not a dialog all end here, and the caller
    // gets the same "" as for an abandoned pick.
    if (!picker)
        return {};
    // Cleared first, because a picker left without a choice would otherwise return the member of
    // an earlier pick.
    ui::shared().selectedMemNo.clear();
    ui::showModal(*picker);
    return ui::shared().selectedMemNo;
}

void RegisterPrintWindow::preview(const std::string& title, const std::string& table)
{
    m_report.setTitle(QString::fromStdString(title));
    // Kept as a named local so the table stays bound for the whole modal preview.
    const store::BoundTable bound(MasterTable, m_database, table);
    m_report.preview();
}
