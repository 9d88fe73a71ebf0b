// What the four scheme result reports share: a hidden window holding one report
// over one scratch table, bound for the length of each preview and let go after,
// and the title lines the scheme reports print on their first page.
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"

#include <QWidget>
#include <string>
#include <vector>

namespace schemes {

// The title band: the organisation's name (bold 12, left out when `organisation`
// is false), the report's title (bold 18) both centred, and the print date and
// time at the left (bold 9). Elements "OrgLabel", "TitleLabel", "PrintDate".
void addTitleLines(report::Report& r, bool organisation);
// Fills the title lines; `organisation` is ignored where the band has no line for it.
void setTitleLines(report::Report& r, const std::string& organisation, const std::string& title);

// A caption and its field under it at the same place, in one font.
struct ReportColumn {
    std::string name;   // element names: <name>Caption, <name>Text
    std::string caption;
    std::vector<std::string> fields;
    int left;
    int width;
    std::string mask = "";
};
void addColumns(report::Report& r, const std::vector<ReportColumn>& columns, double headingPoints,
                double dataPoints);

}

class SchemeReportWindow : public QWidget {
    Q_OBJECT
public:
    SchemeReportWindow(std::string database, QWidget* parent);

    report::Report& report() { return m_report; }

protected:
    // Binds the rows to `table` in `index` ("" written order or primary key),
    // renders and previews the report; the table is let go however it ends.
    void previewRows(const std::string& table, const std::string& index);
    // A list of the scheme in `SelectedSchemeName` under the organisation's name;
    // at level "Club" its "Club" column is left empty, heading included.
    void previewList(const std::string& table, const std::string& index);

    const std::string& database() const { return m_database; }

private:
    std::string m_database;
    store::Table m_rows;
    report::TableSource m_source{m_rows};
    report::Report m_report;
};
