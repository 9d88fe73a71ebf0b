// What the four register prints share: a report form that never shows itself,
// holding one A4 portrait report whose title band prints the report's title
// centred, over `MasterTable`. The table is bound only while the preview runs
// and let go however it ends, so each use starts from a fresh binding.
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>
#include <vector>

class RegisterPrintWindow : public ui::FormDialog {
    Q_OBJECT
public:
    store::Table MasterTable;

protected:
    // `detailHeight`: layout units of one row's band.
    RegisterPrintWindow(std::string database, const char* objectName, int detailHeight, QWidget* parent);

    // A caption in the column header band and the field(s) under it in the detail band.
    struct Column {
        const char* captionName;
        const char* caption;
        const char* textName;
        std::vector<std::string> fields;
        int left, width;
    };
    void addColumns(const std::vector<Column>& columns);

    // The member picker, modal: the member chosen, "" when the pick was left.
    static std::string pickMember();

    // Titles the report, binds `MasterTable` to `table` (its primary key, or append
    // order without one) and previews modally.
    void preview(const std::string& title, const std::string& table);

    report::Report& report() { return m_report; }
    const std::string& database() const { return m_database; }

private:
    std::string m_database;
    report::TableSource m_rows{MasterTable};
    report::Report m_report;
};
