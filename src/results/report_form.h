// What the printing menu's report windows share: a window that lives for the run
// and never comes on screen, whose showing builds one banded report over one
// table of the open organisation and previews it modally (A4 portrait).
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

namespace results {

class ReportForm : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias; `title`: the window's and the preview's.
    ReportForm(std::string database, const char* objectName, const QString& title, QWidget* parent);

    store::Table MasterTable;   // bound only while the report previews
    report::Report& report() { return m_report; }

protected:
    const std::string& database() const { return m_database; }

private:
    std::string m_database;
    report::TableSource m_rows{MasterTable};
    report::Report m_report;
};

// A bold heading centred across its band: a label whose text is set later, or the
// report's title.
report::Element& centredHeading(report::Band& band, const std::string& name, int top, double points,
                                bool reportTitle = false);

}
