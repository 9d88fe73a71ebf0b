// What the two race result reports share: a persistent window whose showing
// builds the race result of the race the print options prepared (their
// `Label12`), sets the captions and previews the sheet `RaceTemp` modally. The
// level's window gives its layout and its own captions; the user answers the
// limit questions in message boxes.
#pragma once
#include "race/level.h"
#include "report/report.h"
#include "report/table_source.h"
#include "results/race_result_report.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>
#include <vector>

struct ReportColumn {
    const char* captionName;   // the header label's name; "" for a column without caption
    const char* caption;
    const char* textName;      // the detail element's name
    std::vector<std::string> fields;
    int left, width;
    report::Align align = report::Align::Left;
};

struct ReportTitleLabel {
    const char* name;
    const char* caption;   // a fixed caption, or "" for a value set at each showing
    int left, top, width;
};

struct ReportLayout {
    std::vector<ReportTitleLabel> title;
    std::vector<ReportColumn> columns;
    std::vector<ReportTitleLabel> footer;
    const char* printMomentLabel;   // the print date and time
    const char* releaseTimeLabel;
    const char* noteLabel;
    const char* toWinText;          // the to-win column, bound to `NightTimeN` at each showing
    report::SaveFormats saveFormats;
};

class RaceResultReportWindow : public ui::FormDialog {
    Q_OBJECT
public:
    RaceResultReportWindow(std::string database, const ReportLayout& layout, QWidget* parent);

    store::Table MasterTable;
    report::Report& report() { return m_report; }

    void FormShow() override;
    void FormClose() override;

protected:
    // The captions of the level's own: the clock detail, the club column.
    virtual void showLevelCaptions(const results::ReportOutcome& outcome, race::Level level) = 0;
    void setText(const char* element, const std::string& text);

private:
    std::string m_database;
    ReportLayout m_layout;
    report::TableSource m_rows{MasterTable};
    report::Report m_report;
};
