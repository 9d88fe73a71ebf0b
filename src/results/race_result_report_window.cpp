/*
 * Lays out a race result report once, then fills and previews it at each showing. The constructor
 * turns the level's layout into named elements, and the later steps reach those elements only by
 * name. `FormShow` gathers the request from the print options window and the shared values, has
 * the result built, sets the captions, and binds the table just for the preview. The sheet must be
 * complete before that binding, because the detail rows are read from it. Both the end of a
 * preview and the closing of the window bring the picker forward.
 */
#include "race_result_report_window.h"

#include "TRaceNomSelectWindow.h"
#include "TRaceResultWindow.h"
#include "result_sheet.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QDate>
#include <QLineEdit>

namespace {

// The limit questions as message boxes.
class BoxQuestions : public results::LimitQuestions {
public:
    bool confirm(const std::string& question) override
    {
        return ui::messages().confirm(QString::fromStdString(question));
    }
};

// Labels with an empty caption are created as well: `setText` needs the element to exist when a
// showing supplies its value.
void addLabels(report::Band& band, const std::vector<ReportTitleLabel>& labels)
{
    for (const ReportTitleLabel& l : labels)
        band.addLabel(l.name, QString::fromUtf8(l.caption), l.left, l.top, l.width);
}

void bringPickerForward() { ui::bringForward(ui::persistent<TRaceResultWindow>()); }

}

// The layout is copied, but its names remain plain pointers that `FormShow` uses again, so the
// strings behind them must live as long as the window.
RaceResultReportWindow::RaceResultReportWindow(std::string database, const ReportLayout& layout, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database)), m_layout(layout)
{
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);
    m_report.setFooterPages(report::FooterPages::LastOnly);
    m_report.setSaveFormats(layout.saveFormats);
    m_report.setAfterPreview(bringPickerForward);

    report::Band& title = m_report.band(report::BandKind::Title);
    title.height = 110;
    title.addSystem("QRSysData1", report::SystemField::ReportTitle, 0, 28).alignToBand = true;
    report::Element& reportTitle = m_report.element("QRSysData1");
    reportTitle.align = report::Align::Center;
    reportTitle.font.points = 14;
    reportTitle.font.bold = true;
    addLabels(title, layout.title);
    // Looked up after `addLabels`, since this label comes from the layout's title list and not
    // from this constructor.
    report::Element& organisation = m_report.element("QRLabel7");
    organisation.alignToBand = true;
    organisation.align = report::Align::Center;
    organisation.font.points = 16;
    organisation.font.bold = true;

    report::Band& header = m_report.band(report::BandKind::ColumnHeader);
    report::Band& detail = m_report.band(report::BandKind::Detail);
    header.height = 22;
    detail.height = 16;
    for (const ReportColumn& c : layout.columns) {
        // Tests for an empty name, so `captionName` may be "" but not null. Such a column gets its
        // detail field without a heading above it.
        if (*c.captionName) {
            report::Element& caption = header.addLabel(c.captionName, QString::fromUtf8(c.caption), c.left, 3, c.width);
            caption.font.bold = true;
            caption.font.points = 8;
            caption.align = c.align;
        }
        report::Element& text = detail.addField(c.textName, c.fields, c.left, 1, c.width);
        text.font.points = 8;
        text.align = c.align;
    }

    report::Band& footer = m_report.band(report::BandKind::PageFooter);
    footer.height = 40;
    addLabels(footer, layout.footer);
}

void RaceResultReportWindow::setText(const char* element, const std::string& text)
{
    m_report.element(element).text = QString::fromStdString(text);
}

void RaceResultReportWindow::FormShow()
{
    // The options window may not exist. The race name then comes from the shared values, and the
    // note further down stays empty.
    const auto* options = ui::persistent<TRaceNomSelectWindow>();
    const ui::SharedValues& shared = ui::shared();
    // With no level chosen the report is built as a club's.
    const race::Level level = shared.level() ? shared.level()->level : race::Level::Club;

    // The request only points to this object, which is enough because the build finishes within
    // this call.
    BoxQuestions questions;
    results::ReportRequest request;
    request.database = m_database;
    request.raceName = options ? options->preparedRaceName() : shared.resultRaceName;
    request.level = level;
    request.placesText = shared.placesToPrint;
    request.printSchemeName = shared.printSchemeName;
    request.normalPools = shared.normalPoolPrintMode;
    request.nominations = shared.nominationPrintMode;
    request.thisYear = QDate::currentDate().year();
    request.questions = &questions;
    request.bySections = &results::byPrintSections();
    const results::ReportOutcome outcome = results::buildRaceResult(request);
    // Leaves before the captions are set and the table is bound, so nothing is previewed after the
    // message.
    if (outcome.problem) {
        ui::messages().info(QString::fromStdString(*outcome.problem));
        return;
    }

    const results::ReportCaptions& c = outcome.captions;
    m_report.setTitle(QString::fromStdString(c.raceName));
    setText("QRLabel6", c.secretary);
    setText("QRLabel7", c.organisation);
    setText("QRLabel14", c.telephone);
    // One reading of the clock serves both parts. Two readings around midnight could pair the old
    // date with the new day's time.
    const double now = report::nowAsDays();
    setText(m_layout.printMomentLabel, store::formatDate(now) + " " + store::formatTime(now));
    setText("QRLabel1", c.members);
    setText("QRLabel2", c.birds);
    setText("QRLabel12", c.releaseWeather);
    setText("QRLabel9", c.arrivalWeather);
    setText("QRLabel5", c.raceDate);
    setText(m_layout.releaseTimeLabel, c.releaseTime);
    setText(m_layout.noteLabel, options ? options->Edit1->text().toStdString() : std::string());
    m_report.element(m_layout.toWinText).setField("NightTimeN");
    // Runs after the common captions, so a level's window can replace one of them with its own
    // text.
    showLevelCaptions(outcome, level);

    // The binding is a named local so that it lasts until `preview` returns; an unnamed temporary
    // would be gone before the first row was read.
    const store::BoundTable bound(MasterTable, m_database, results::resultSheetTable);
    m_report.preview();
}

void RaceResultReportWindow::FormClose()
{
    // The table is released before another window comes forward. Bringing the picker up here also
    // serves a showing that ended with a message and never reached its preview.
    store::closeAndUnbind(MasterTable);
    bringPickerForward();
}
