// What the two separate-page windows share: a persistent window whose showing
// builds the separate page of the race the print options prepared
// (separate_page.h), sets its title and footer and previews it modally. Each
// window gives its own label names and its club or group column.
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

struct SeparatePageNames {
    const char* releaseWeatherCaption;   // the captions the two windows name differently
    const char* arrivalWeatherCaption;
    const char* releaseTimeCaption;
    const char* releaseTime;
    bool clubColumn;                     // "Club Name" over `OrgName`, else `Group` without a header
};

class SeparatePageWindow : public ui::FormDialog {
    Q_OBJECT
public:
    SeparatePageWindow(std::string database, const SeparatePageNames& names, QWidget* parent);

    store::Table MasterTable;
    report::Report& report() { return m_report; }

    void FormShow() override;
    void FormClose() override;

private:
    void setText(const char* element, const std::string& text);

    std::string m_database;
    SeparatePageNames m_names;
    report::TableSource m_rows{MasterTable};
    report::Report m_report;
};
