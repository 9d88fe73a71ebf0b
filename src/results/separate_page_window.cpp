/*
 * Lays out the separate page once in the constructor and fills it on each showing. `FormShow`
 * gathers the request from the print options and shared values, builds the sheet, writes the
 * captions into the labels by name, and then binds `MasterTable` to the sheet for the preview. The
 * element names therefore tie the two halves together: a label renamed in the constructor must be
 * renamed in `FormShow` as well.
 */
#include "separate_page_window.h"

#include "TRaceNomSelectWindow.h"
#include "result_sheet.h"
#include "separate_page.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QLineEdit>

namespace {

// Returns the new element so that the caller can still change its alignment. Labels created with
// an empty text are the ones `FormShow` fills.
report::Element& boldLabel(report::Band& band, const char* name, const char* text, int left, int top, int width,
                           double points = 9)
{
    report::Element& e = band.addLabel(name, QString::fromUtf8(text), left, top, width);
    e.font.bold = true;
    e.font.points = points;
    return e;
}

}

SeparatePageWindow::SeparatePageWindow(std::string database, const SeparatePageNames& names, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database)), m_names(names)
{
    m_report.setPageSize(QPageSize(QPageSize::A4));
    // The source wraps `MasterTable`, which is bound to the result sheet only in `FormShow`; here
    // the report just receives its address.
    m_report.setDataSource(&m_rows);
    m_report.setFooterPages(report::FooterPages::Every);

    report::Band& title = m_report.band(report::BandKind::Title);
    title.height = 110;
    boldLabel(title, "QRLabel17", "", 0, 0, 200);
    // The width of 0 is no mistake to correct by hand: the label is aligned to the band and
    // centred there, whatever the length of the name.
    report::Element& organisation = boldLabel(title, "QRLabel7", "", 0, 0, 0, 12);
    organisation.alignToBand = true;
    organisation.align = report::Align::Center;
    // Prints the report's title, so the race name arrives through `setTitle` and not through
    // `setText`.
    report::Element& race = title.addSystem("QRSysData1", report::SystemField::ReportTitle, 0, 24);
    race.alignToBand = true;
    race.align = report::Align::Center;
    race.font.points = 18;
    race.font.bold = true;
    boldLabel(title, "QRLabel3", "Race Date:", 0, 66, 84);
    boldLabel(title, "QRLabel5", "", 86, 66, 82);
    boldLabel(title, "QRLabel10", "Members/Flyers:", 170, 66, 95);
    boldLabel(title, "QRLabel1", "", 267, 66, 50);
    boldLabel(title, names.releaseWeatherCaption, "Release Weather:", 325, 66, 108);
    boldLabel(title, "QRLabel12", "", 435, 66, 142);
    boldLabel(title, names.releaseTimeCaption, "Release Time:", 0, 86, 84);
    boldLabel(title, names.releaseTime, "", 86, 86, 82);
    boldLabel(title, "QRLabel11", "Birds:", 170, 86, 95);
    boldLabel(title, "QRLabel2", "", 267, 86, 50);
    boldLabel(title, names.arrivalWeatherCaption, "Arrival Weather:", 325, 86, 108);
    boldLabel(title, "QRLabel9", "", 435, 86, 142);

    // One entry describes both the detail field and its header. `text` names the field element,
    // and with "Caption" added it names the header label.
    struct Column {
        const char* caption;
        const char* text;
        const char* field;
        int left, width;
        report::Align align;
        const char* mask;
    };
    const report::Align L = report::Align::Left, R = report::Align::Right;
    // Moves every column after the third. With the club column that column is 68 wide and the ring
    // year starts at 250; with the group letter it is 10 wide and the year starts at 192.
    const int shift = names.clubColumn ? 70 : 12;   // the club column is wider than the group letter
    const Column columns[] = {
        {"Pos", "PosT", "Position", 0, 25, R, ""},
        {"Member/Flyer Name", "MemberT", "MemberName", 28, 150, L, ""},
        {names.clubColumn ? "Club Name" : "", names.clubColumn ? "ClubT" : "QRDBText1",
         names.clubColumn ? "OrgName" : "Group", 180, shift - 2, L, ""},
        {"Ring/Band No", "YrT", "Year", 180 + shift, 30, L, ""},
        {"", "LetT", "Letters", 212 + shift, 40, L, ""},
        {"", "RingT", "RingNo", 254 + shift, 50, L, ""},
        {"Col", names.clubColumn ? "color" : "Color", "BirdColour", 306 + shift, 34, L, ""},
        {"Sx", "Sex", "BirdSex", 342 + shift, 16, L, ""},
        {"Brd", "Brd", "BirdsShipped", 360 + shift, 24, R, ""},
        {"Distance", "DisT", "Distance", 386 + shift, 56, R, ""},
        {"Var", "VarT", "ClockVar", 444 + shift, 28, R, "####"},
        {"Clock Time", "ClockT", "BirdClockTime", 474 + shift, 56, L, ""},
        {"Velocity", "VelT", "Velocity", 532 + shift, 64, R, "####.####"},
    };
    report::Band& header = m_report.band(report::BandKind::ColumnHeader);
    report::Band& detail = m_report.band(report::BandKind::Detail);
    header.height = 22;
    detail.height = 16;
    for (const Column& c : columns) {
        // Columns without a caption get no header label. Letters and ring number are such columns
        // and stand under "Ring/Band No" together with the year.
        if (*c.caption)
            boldLabel(header, (std::string(c.text) + "Caption").c_str(), c.caption, c.left, 3, c.width, 8).align =
                c.align;
        report::Element& text = detail.addField(c.text, {c.field}, c.left, 1, c.width);
        text.font.points = 8;
        text.font.bold = true;
        text.align = c.align;
        text.mask = QString::fromLatin1(c.mask);   // the fields are texts, so the masks change nothing
    }

    report::Band& footer = m_report.band(report::BandKind::PageFooter);
    footer.height = 40;
    boldLabel(footer, "QRLabel4", "Race Secretary:", 0, 4, 95);
    boldLabel(footer, "QRLabel6", "", 97, 4, 180);
    boldLabel(footer, "QRLabel14", "", 280, 4, 120);
    boldLabel(footer, "QRLabel18", "", 0, 22, 690);
}

void SeparatePageWindow::setText(const char* element, const std::string& text)
{
    m_report.element(element).text = QString::fromStdString(text);
}

void SeparatePageWindow::FormShow()
{
    // The options window may not exist. The race name then comes from the shared values and the
    // last footer line stays empty.
    const auto* options = ui::persistent<TRaceNomSelectWindow>();
    const ui::SharedValues& shared = ui::shared();
    results::SeparatePageRequest request;
    request.database = m_database;
    request.raceName = options ? options->preparedRaceName() : shared.resultRaceName;
    // With no level chosen the page is built as a club page.
    request.level = shared.level() ? shared.level()->level : race::Level::Club;
    request.progressivePools = shared.progressivePoolPrintMode;
    request.normalPools = shared.normalPoolPrintMode;
    request.nominations = shared.nominationPrintMode;
    // Must come before the table is bound below, because it rewrites the rows that the preview
    // reads. It also supplies all captions except the print time and the last footer line.
    const results::ReportCaptions c = results::buildSeparatePage(request);

    m_report.setTitle(QString::fromStdString(c.raceName));
    // Taken once, so that the date and the time printed belong to the same moment even around
    // midnight.
    const double now = report::nowAsDays();
    setText("QRLabel17", store::formatDate(now) + " " + store::formatTime(now));
    setText("QRLabel7", c.organisation);
    setText("QRLabel5", c.raceDate);
    setText("QRLabel1", c.members);
    setText("QRLabel12", c.releaseWeather);
    setText(m_names.releaseTime, c.releaseTime);
    setText("QRLabel2", c.birds);
    setText("QRLabel9", c.arrivalWeather);
    setText("QRLabel6", c.secretary);
    setText("QRLabel14", c.telephone);
    setText("QRLabel18", options ? options->Edit1->text().toStdString() : std::string());

    // A named object, so that the binding lasts until `FormShow` returns and so covers the whole
    // preview. An unnamed temporary would be gone before `preview` starts.
    const store::BoundTable bound(MasterTable, m_database, results::resultSheetTable);
    m_report.preview();
}

void SeparatePageWindow::FormClose() { store::closeAndUnbind(MasterTable); }
