// The sheet table, the sample report and the PDF reader behind the report suites.
#include "report_fixture.h"

#include "store/value.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace reporttest {

using report::BandKind;

// Each row tries something: the second has characters that need escaping, no letters in its ring
// number and no colour. The third has a comma and a velocity of 0, which prints as ".0000". The
// last has neither position nor velocity, and those print as empty texts.
std::vector<SheetRow> awkwardRows()
{
    return {
        {1, "J Smith", "2020", "ZA", "12345", "BB", 1234.5, "A#1", "D1"},
        {2, "O'Brien & \"Sons\" <Loft>", "2021", "", "777", "", 87.25, "B", ""},
        {3, "Comma, Name", "2019", "SA", "4", "RC", 0.0, "", "D3"},
        {std::nullopt, "LOFTS THAT DID NOT MAKE THE BOARD", "", "", "", "", std::nullopt, "", ""},
    };
}

// Positions run from 1 to n while velocities fall from 1999, so position order and descending
// velocity agree. An n of 0 gives no rows.
std::vector<SheetRow> numberedRows(int n)
{
    std::vector<SheetRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({i, "Member " + std::to_string(i), "2020", "ZA", std::to_string(1000 + i),
                        "BB", 2000.0 - i, "", ""});
    return rows;
}

// The band heights set the page breaks the tests count on. On a sheet 1123 high with 60 kept for
// the footer, page 1 starts its details at 60 + 100 + 40 = 200 and holds 8 of 100 each. Later
// pages have no title, start at 100 and hold 9. Changing a height means working out those counts
// again.
void buildSampleReport(report::Report& r)
{
    using report::Align;
    using report::SystemField;
    r.setPageSize(QPageSize(QPageSize::A4));
    // Without margins, positions on the page are simply the band's top plus the element's offset.
    r.setMarginsMm(QMarginsF(0, 0, 0, 0));
    r.setTitle(QStringLiteral("Kimberley"));

    report::Band& header = r.band(BandKind::PageHeader);
    header.height = 60;
    header.addLabel("HeaderLabel", QStringLiteral("Sample Club"), 10, 10);

    report::Band& title = r.band(BandKind::Title);
    title.height = 100;
    report::Element& titleData = title.addSystem("TitleData", SystemField::ReportTitle, 0, 10);
    titleData.alignToBand = true;
    titleData.align = Align::Center;
    titleData.font.points = 18;
    titleData.font.bold = true;
    // Outside the detail band a field reads the first row, or gives an empty text when there are
    // no rows.
    title.addField("FirstMember", {"MemberName"}, 10, 50);
    title.addSystem("PrintDate", SystemField::Date, 500, 50);
    title.addSystem("PrintTime", SystemField::Time, 600, 50);

    report::Band& columns = r.band(BandKind::ColumnHeader);
    columns.height = 40;
    columns.addLabel("PosCaption", QStringLiteral("Pos"), 10, 10, 30).align = Align::Right;
    columns.addLabel("NameCaption", QStringLiteral("Member/Flyer Name"), 60, 10);
    columns.addLabel("RingCaption", QStringLiteral("Ring/Band No"), 280, 10);
    columns.addLabel("ColCaption", QStringLiteral("Col"), 400, 10);
    columns.addLabel("VelCaption", QStringLiteral("Velocity"), 460, 10, 90).align = Align::Right;
    columns.addLabel("NomCaption", QStringLiteral("Nom"), 580, 10);

    report::Band& detail = r.band(BandKind::Detail);
    detail.height = 100;
    // The x positions match those of the captions in the column header, so each value stands under
    // its caption.
    detail.addField("PosT", {"Position"}, 10, 10, 30).align = Align::Right;
    detail.addField("MemberT", {"MemberName"}, 60, 10, 210);
    // The three fields are joined by single blanks and empty ones are left out: "2021", "" and
    // "777" print as "2021 777".
    detail.addField("RingT", {"Year", "Letters", "RingNo"}, 280, 10, 110);
    detail.addField("ColT", {"Colour"}, 400, 10, 50);
    report::Element& velocity = detail.addField("VelT", {"Velocity"}, 460, 10, 90);
    velocity.align = Align::Right;
    // The mask gives four decimals and no leading zero: 87.25 prints as "87.2500" and 0 as
    // ".0000".
    velocity.mask = QStringLiteral("####.##00");
    detail.addField("NomT", {"ClubNom"}, 580, 10, 100);

    r.band(BandKind::Summary).height = 50;
    r.band(BandKind::Summary).addLabel("EndLabel", QStringLiteral("End of list"), 10, 10);

    report::Band& footer = r.band(BandKind::PageFooter);
    footer.height = 60;
    footer.addLabel("FooterLabel", QStringLiteral("Race Secretary:"), 10, 10);
    // The text goes before the number, giving "Page 1". The printing tests look for this wording
    // to tell the sheets apart.
    footer.addSystem("PageNo", SystemField::PageNumber, 600, 10).text = QStringLiteral("Page ");
}

// A fixed moment, the day plus the time as a fraction of it, keeps the printed date and time the
// same on every run: 03/07/2026 and 14:05:09.
double printMoment() { return store::encodeDate(2026, 3, 7) + store::encodeTime(14, 5, 9); }

// Fills a real table in the test's own folder. The fixture owns it, and another call puts a new
// table in its place, so a reference kept from an earlier call no longer holds.
store::Table& ReportTest::sheet(const std::vector<SheetRow>& rows)
{
    using store::FieldType;
    store::IndexDef byVelocity;
    byVelocity.name = "ByVelocity";
    byVelocity.fields = "Velocity";
    // Fastest first, which gives the tests an order to ask for by index name instead of the order
    // of appending.
    byVelocity.descending = true;
    const store::TableDef def{"Sheet",
                              {{"Position", FieldType::Integer, 0},
                               {"MemberName", FieldType::String, 35},
                               {"Year", FieldType::String, 4},
                               {"Letters", FieldType::String, 10},
                               {"RingNo", FieldType::String, 8},
                               {"Colour", FieldType::String, 8},
                               {"Velocity", FieldType::Float, 0},
                               {"ClubNom", FieldType::String, 30},
                               {"DivNom", FieldType::String, 30}},
                              {byVelocity}};
    m_table = std::make_unique<store::Table>(m_folder.str(), "Sheet");
    m_table->createTable(def);
    m_table->open();
    // Empty text is stored as a blank value rather than as a string of no length.
    auto text = [](const std::string& s) { return s.empty() ? store::Value{} : store::Value{s}; };
    for (const SheetRow& row : rows) {
        m_table->append();
        // A missing position or velocity is not set at all, so the field stays blank instead of
        // becoming 0.
        if (row.position)
            m_table->setValue("Position", static_cast<std::int64_t>(*row.position));
        m_table->setValue("MemberName", text(row.memberName));
        m_table->setValue("Year", text(row.year));
        m_table->setValue("Letters", text(row.letters));
        m_table->setValue("RingNo", text(row.ringNo));
        m_table->setValue("Colour", text(row.colour));
        if (row.velocity)
            m_table->setValue("Velocity", *row.velocity);
        m_table->setValue("ClubNom", text(row.clubNom));
        m_table->setValue("DivNom", text(row.divNom));
        m_table->post();
    }
    return *m_table;
}

report::RenderedReport ReportTest::renderSample(const std::vector<SheetRow>& rows)
{
    // The report is given only a pointer to the source, so the fixture keeps both source and
    // table. Tests can then change m_report and render it again without refilling anything.
    m_source = std::make_unique<report::TableSource>(sheet(rows));
    buildSampleReport(m_report);
    m_report.setDataSource(m_source.get());
    return m_report.render(printMoment());
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// No value means pdftotext is not installed, and callers skip. An empty text means it ran badly or
// took over a minute, so a check on the contents fails instead of being skipped.
std::optional<QString> pdfText(const QString& path)
{
    if (!havePdfToText())
        return std::nullopt;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess process;
    // The final "-" sends the text to standard output, from where it is read back.
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes out the creation date, in which two saves of the same report may differ. Latin-1 maps each
// byte to one character, but toStdString writes UTF-8, so bytes above 127 grow to two. The result
// is therefore no longer a PDF and serves only for comparing with another text treated the same
// way.
std::string withoutMoment(const std::string& pdf)
{
    return QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()))
        .replace(QRegularExpression(QStringLiteral("/CreationDate \\(D:[^)]*\\)")), QString())
        .toStdString();
}

}
