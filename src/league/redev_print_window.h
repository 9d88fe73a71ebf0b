// What the two league prints share: a hidden window holding a report over
// `RedevTemp` in its primary order (`MasterTable`), A4 portrait, bound for the
// length of each preview and let go afterwards.
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"

#include <QWidget>
#include <string>

// A label centred across the band, for the prints' titles.
report::Element& centredLabel(report::Band& band, std::string name, int top, double points, bool bold);

class RedevPrintWindow : public QWidget {
    Q_OBJECT
public:
    RedevPrintWindow(std::string database, QWidget* parent);

    store::Table MasterTable;
    report::Report& report() { return m_report; }

protected:
    // Binds `MasterTable`, renders the report as it now stands and previews it
    // modally; the table is let go however the preview ends.
    void preview();

    const std::string& database() const { return m_database; }

private:
    std::string m_database;
    report::TableSource m_rows{MasterTable};
    report::Report m_report;
};
