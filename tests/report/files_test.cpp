// Saved files of the sample report over the awkward rows: the text file's fixed
// columns, the HTML's escaping and validity, the comma-separated file's quoting,
// and PDF and PNG written offscreen.
#include "report_fixture.h"

#include "report/csv_file.h"
#include "report/errors.h"
#include "report/html_file.h"
#include "report/page_painter.h"
#include "report/save_report.h"
#include "report/text_file.h"

#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

using namespace reporttest;

using SavedFiles = ReportTest;

// Takes the column positions from the caption line and holds each row against them, so the test
// does not depend on fixed character positions.
TEST_F(SavedFiles, TextKeepsEachColumnAtItsPosition)
{
    const QStringList lines = report::reportAsText(renderSample(awkwardRows())).split(u'\n');
    // Returns the first line that contains the text. When there is none, it records a failure and
    // gives an empty string, so the position checks that follow fail too and the test can run on.
    auto lineWith = [&](const QString& text) {
        for (const QString& line : lines)
            if (line.contains(text))
                return line;
        ADD_FAILURE() << "no line with " << text.toStdString();
        return QString();
    };
    const QString caption = lineWith(QStringLiteral("Member/Flyer Name"));
    const qsizetype nameColumn = caption.indexOf(u"Member/Flyer Name");
    const qsizetype ringColumn = caption.indexOf(u"Ring/Band No");
    // "Velocity" has 8 letters, so this is the position just after its last one, where
    // right-aligned values must end too.
    const qsizetype velocityEnd = caption.indexOf(u"Velocity") + 8;
    const qsizetype nomColumn = caption.indexOf(u"Nom");

    struct Row {
        const char* name;
        const char* ring;
        const char* velocity;
        const char* nom;
    };
    // The rows try the cases that could shift a column: a blank value before the velocity, quotes
    // and a comma in a name, and a velocity of zero, printed as ".0000" without a leading 0. A
    // null `nom` means there is nothing to look for.
    const Row rows[] = {
        {"J Smith", "2020 ZA 12345", "1234.5000", "A#1"},
        {"O'Brien & \"Sons\" <Loft>", "2021 777", "87.2500", "B"},   // blank colour before it
        {"Comma, Name", "2019 SA 4", ".0000", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        const QString line = lineWith(QString::fromUtf8(row.ring));   // the title shows a name too
        // Left-aligned columns start where their captions start; right-aligned ones end together.
        EXPECT_EQ(line.indexOf(name), nameColumn);
        EXPECT_EQ(line.indexOf(QString::fromUtf8(row.ring)), ringColumn);
        const QString velocity = QString::fromUtf8(row.velocity);
        // The start differs with the length while the end does not: "1234.5000" begins 9
        // characters before `velocityEnd` and ".0000" begins 5 before it.
        EXPECT_EQ(line.indexOf(velocity) + velocity.size(), velocityEnd);
        if (row.nom) {
            // The search starts after the velocity because a short text such as "B" also occurs
            // earlier in the line, in "O'Brien".
            EXPECT_EQ(line.indexOf(QString::fromUtf8(row.nom), velocityEnd), nomColumn);
        }
    }
    // Bands keep their order: the page header's line comes first.
    EXPECT_TRUE(lines.first().contains(u"Sample Club"));
}

TEST_F(SavedFiles, HtmlIsWellFormedAndEscapesEveryText)
{
    // Called for the report it sets up in `m_report`. The result is dropped, since the title
    // changes next and the report is rendered again.
    renderSample(awkwardRows());
    m_report.setTitle(QStringLiteral("Race <1> & \"Final\""));
    const QString html = report::reportAsHtml(m_report.render(printMoment()));

    EXPECT_FALSE(html.contains(u"<Loft>"));
    // An ampersand followed by a blank and a raw quote could only come from the title or a name
    // written without escaping.
    EXPECT_FALSE(html.contains(u"& \""));
    EXPECT_TRUE(html.startsWith(u"<!DOCTYPE html>"));

    // Read back as XML: it must parse, and every text must come back as it was.
    QXmlStreamReader xml(html.mid(html.indexOf(u"<html")));
    QString title;
    QStringList spans;
    // `atEnd` is also true once the reader has met an error, so the loop ends on bad markup as
    // well; the `hasError` check after it tells the two apart.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"title")
            title = xml.readElementText();
        else if (xml.name() == u"span")
            spans << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Race <1> & \"Final\""));
    EXPECT_TRUE(spans.contains(QStringLiteral("O'Brien & \"Sons\" <Loft>")));
    EXPECT_TRUE(spans.contains(QStringLiteral("Comma, Name")));
    EXPECT_TRUE(spans.contains(QStringLiteral("Race <1> & \"Final\"")));
    // The ampersand is escaped once: those that begin "&lt;" and the like are not escaped again.
    // The single quote becomes a numeric reference.
    EXPECT_EQ(report::htmlEscaped(QStringLiteral("<a href='x'>&\"</a>")),
              QStringLiteral("&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;"));
}

TEST_F(SavedFiles, CsvQuotesEveryValueAndDoublesInnerQuotes)
{
    const QString csv = report::reportAsCsv(renderSample(awkwardRows()));
    // Records end in CR LF, and skipping empty parts drops the piece after the last one.
    const QStringList records = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Captions make the first record, and the page header and title are not among the records. A
    // missing value is written as "" so that each record has six values. The line about the lofts
    // fills only the second one.
    const QStringList expected{
        R"("Pos","Member/Flyer Name","Ring/Band No","Col","Velocity","Nom")",
        R"("1","J Smith","2020 ZA 12345","BB","1234.5000","A#1")",
        R"("2","O'Brien & ""Sons"" <Loft>","2021 777","","87.2500","B")",
        R"("3","Comma, Name","2019 SA 4","RC",".0000","")",
        R"("","LOFTS THAT DID NOT MAKE THE BOARD","","","","")",
    };
    EXPECT_EQ(records, expected);
}

TEST_F(SavedFiles, DetailOfTwoLinesIsTwoTextLinesButOneRecord)
{
    renderSample(awkwardRows());
    // A second line under the name, a little off the first line's grid, as designers place them.
    m_report.band(report::BandKind::Detail).addField("DivT", {"DivNom"}, 60, 42);
    // Moves the Nom field slightly down, yet it must still share the text line of the name, which
    // the pattern for "J Smith" and "A#1" on one line checks.
    m_report.element("NomT").top = 12;
    const report::RenderedReport r = m_report.render(printMoment());

    const QStringList lines = report::reportAsText(r).split(u'\n');
    // `indexOf` with a regular expression has to match the whole line, hence the leading ".*".
    // Ending in "A#1" also means that nothing follows it on that line.
    const qsizetype smith = lines.indexOf(QRegularExpression(QStringLiteral(".*J Smith.*A#1")));
    ASSERT_GE(smith, 0);
    EXPECT_EQ(lines[smith + 1].trimmed(), QStringLiteral("D1"));

    // The value from the second line becomes a seventh value at the end of the same record.
    EXPECT_TRUE(report::reportAsCsv(r).contains(
        QStringLiteral(R"("1","J Smith","2020 ZA 12345","BB","1234.5000","A#1","D1")")));
}

TEST_F(SavedFiles, CsvHeadsEveryFieldWithTheCaptionAboveIt)
{
    renderSample(awkwardRows());
    // A field between two columns with no caption over it, as the club report's group.
    m_report.band(report::BandKind::Detail).addField("GroupT", {"DivNom"}, 250, 10, 28);
    const QStringList records =
        report::reportAsCsv(m_report.render(printMoment())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One record of headings, three members and the line about the lofts make five.
    ASSERT_EQ(records.size(), 5);
    const QStringList headings = records[0].split(u',');   // no comma in a caption
    EXPECT_EQ(headings, (QStringList{R"("Pos")", R"("Member/Flyer Name")", R"("")", R"("Ring/Band No")",
                                     R"("Col")", R"("Velocity")", R"("Nom")"}));
    EXPECT_EQ(records[1], QStringLiteral(R"("1","J Smith","D1","2020 ZA 12345","BB","1234.5000","A#1")"));
    // Seven headings have six separators between them, and each record must have as many, or its
    // values would slide under the wrong heading.
    for (const QString& record : records)   // no quote inside these values
        EXPECT_EQ(record.count(QStringLiteral("\",\"")), headings.size() - 1) << record.toStdString();
}

TEST_F(SavedFiles, WhiteTextIsInNoSave)
{
    renderSample(awkwardRows());
    // One white label is in the title band and the other in the detail band, so both kinds of band
    // are covered.
    report::Element& hidden = m_report.band(report::BandKind::Title).addLabel("Hidden", QStringLiteral("Clock Start:"), 200, 50);
    hidden.colour = Qt::white;
    report::Element& pale = m_report.band(report::BandKind::Detail).addLabel("Pale", QStringLiteral("Unseen"), 280, 40);
    pale.colour = Qt::white;
    const report::RenderedReport r = m_report.render(printMoment());

    const QString pdf = QString::fromStdString(path("white.pdf"));
    report::saveReport(r, report::SaveFormat::Pdf, pdf);
    struct Save { const char* what; QString text; };
    const Save saves[] = {
        {"text", report::reportAsText(r)},
        {"html", report::reportAsHtml(r)},
        {"csv", report::reportAsCsv(r)},
        {"pdf", pdfText(pdf).value_or(QString())},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        // Finding "J Smith" proves that the save has readable text, without which the two absences
        // below would mean nothing. Where the tool that reads a PDF is not installed, the text is
        // empty and this check lets the PDF pass.
        EXPECT_TRUE(save.text.contains(u"J Smith") || (save.what == std::string("pdf") && !havePdfToText()));
        EXPECT_FALSE(save.text.contains(u"Clock Start:"));
        EXPECT_FALSE(save.text.contains(u"Unseen"));
    }
}

// Imported names may carry line breaks, tabs or stray control bytes. Paper shows
// them as blanks; the saved files must too, or a record splits and the HTML breaks.
TEST_F(SavedFiles, ControlCharactersInATextPrintAsBlanks)
{
    std::vector<SheetRow> rows = awkwardRows();
    // Each control character becomes one blank: CR and LF give two, the tab one and the last byte
    // one at the end. The text stays 12 characters long, and the blanks are neither merged nor
    // trimmed.
    rows[0].memberName = "J\r\nSmith\tJr\x01";
    renderSample(rows);
    m_report.setTitle(QStringLiteral("Kimberley\nFinal"));
    const report::RenderedReport r = m_report.render(printMoment());
    const QString shown = QStringLiteral("J  Smith Jr ");
    // The blanks are already in the rendered report, before any file format is written.
    EXPECT_EQ(r.texts("MemberT").value(0), shown);
    EXPECT_EQ(r.title, QStringLiteral("Kimberley Final"));

    const QStringList lines = report::reportAsText(r).split(u'\n');
    // The line is found by its ring number, since the name is the very text that may have been
    // changed.
    const qsizetype smith = lines.indexOf(QRegularExpression(QStringLiteral(".*2020 ZA 12345.*")));
    ASSERT_GE(smith, 0);
    EXPECT_TRUE(lines[smith].contains(shown));

    const QStringList records =
        report::reportAsCsv(r).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Still five records, so the CR LF inside the name did not split one in two.
    ASSERT_EQ(records.size(), 5);
    EXPECT_TRUE(records[1].startsWith(QStringLiteral(R"("1","J  Smith Jr ",)")));

    // HTML allows no control characters but the line breaks between its tags.
    const QString html = report::reportAsHtml(r);
    // This category holds CR and tab as well as the line feed, and only the line feed is let
    // through.
    for (QChar c : html)
        EXPECT_TRUE(c.category() != QChar::Other_Control || c == u'\n') << int(c.unicode());
}

TEST_F(SavedFiles, HtmlOfAReportWithoutTitleStillHasATitle)
{
    renderSample({});
    // Covers a title that is null and one made of blanks alone; the text between the tags is
    // trimmed before the check, so blanks would not pass as a title.
    for (const QString& title : {QString(), QStringLiteral("   ")}) {
        m_report.setTitle(title);
        const QString html = report::reportAsHtml(m_report.render(printMoment()));
        // An empty <title> is not valid HTML.
        const qsizetype open = html.indexOf(u"<title>") + 7;
        EXPECT_FALSE(html.mid(open, html.indexOf(u"</title>") - open).trimmed().isEmpty());
    }
}

TEST_F(SavedFiles, PdfReadsBackWithTheReportsTexts)
{
    // Twelve rows are enough to run on to a second page, which lets the test check what is
    // repeated there and what is not.
    renderSample(numberedRows(12));
    m_report.element("MemberT").setField("MemberName");
    const report::RenderedReport r = m_report.render(printMoment());
    const QString pdf = QString::fromStdString(path("sample.pdf"));
    report::saveReport(r, report::SaveFormat::Pdf, pdf);

    const auto text = pdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // The extracted text has a form feed after each page, and skipping empty parts drops the piece
    // after the last one.
    const QStringList pages = text->split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const char* want : {"Kimberley", "Sample Club", "03/07/2026", "14:05:09", "Member 1",
                             "1999.0000", "Member/Flyer Name", "Page 1"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(want))) << want;
    for (const char* want : {"Member 12", "1988.0000", "End of list", "Page 2"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(want))) << want;
    // "Kimberley" stands on the first page only, while the page number is printed on both.
    EXPECT_FALSE(pages[1].contains(u"Kimberley"));
}

TEST_F(SavedFiles, PngShowsThePage)
{
    const report::RenderedReport r = renderSample(awkwardRows());
    const QImage image = report::pageImage(r, 0, 96);
    // An A4 page of 210 x 297 mm at 96 dpi is 793.7 x 1122.5 pixels, rounded to 794 x 1123.
    EXPECT_EQ(image.size(), QSize(794, 1123));
    // Ink where the member column's first text is, paper elsewhere.
    bool ink = false;
    // At 96 dpi one report unit is one pixel, so the rectangle of the text can be used directly on
    // the image. The loops search its first 40 columns and stop at the first dark pixel.
    const QRect text = r.find("MemberT")->rect;
    for (int x = text.left(); x < text.left() + 40 && !ink; ++x)
        for (int y = text.top(); y < text.bottom() && !ink; ++y)
            ink = image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(ink);
    // Only 4 pixels from the right edge of the 794, where nothing is printed.
    EXPECT_EQ(image.pixelColor(790, 500), QColor(Qt::white));

    const QString png = QString::fromStdString(path("page.png"));
    report::writePng(r, 0, png, 150);
    // The width grows with the resolution: 794 x 150 / 96 = 1240.6, rounded to 1241.
    EXPECT_EQ(QImage(png).width(), 1241);   // 794 units at 150 dpi
}

// The message says why: a folder that is not there by its name, anything else
// in the system's words.
TEST_F(SavedFiles, AFileThatCannotBeWrittenIsReportedWithWhy)
{
    const report::RenderedReport r = renderSample(awkwardRows());
    struct Case {
        std::string file;
        std::string why;
    };
    // The first path fails on its folder, and the message names that folder and not the file. The
    // second has a name of over 300 characters, more than the file system takes, and the message
    // gives the system's own reason.
    const Case cases[] = {
        {"missing/folder/file", "the folder " + path("missing/folder") + " does not exist."},
        {std::string(300, 'n') + ".pdf", "File name too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (auto format : {report::SaveFormat::Pdf, report::SaveFormat::Text, report::SaveFormat::Html,
                            report::SaveFormat::Csv}) {
            // Stays "nothing" when no error is thrown, so a save that wrongly succeeds fails the
            // comparison below with a readable text.
            std::string told = "nothing";
            try {
                report::saveReport(r, format, QString::fromStdString(path(c.file)));
            } catch (const report::ReportError& e) {
                told = e.what();
            }
            EXPECT_EQ(told, "Cannot write " + path(c.file) + ": " + c.why);
        }
    }
}

// PDF is offered first in each case, even when the report allows no format at all. The others
// follow in the order text, HTML, CSV, whatever the order in which the flags were combined.
TEST(SaveChoices, OnlyTheFormatsTheReportAllows)
{
    auto formats = [](report::SaveFormats allowed) {
        std::vector<report::SaveFormat> out;
        for (const auto& c : report::saveChoices(allowed))
            out.push_back(c.format);
        return out;
    };
    using F = report::SaveFormat;
    EXPECT_EQ(formats({}), std::vector<F>{F::Pdf});
    EXPECT_EQ(formats(F::Html | F::Text), (std::vector<F>{F::Pdf, F::Text, F::Html}));
    EXPECT_EQ(formats(F::Csv | F::Html | F::Text), (std::vector<F>{F::Pdf, F::Text, F::Html, F::Csv}));
}

}
