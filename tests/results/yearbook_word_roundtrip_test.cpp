// The year book's documents as another word processor reads them: LibreOffice
// turns each .docx into a PDF whose text holds the result document's title, each
// race's heading, counts and table rows, and each list's heading and rows, in
// order. Without `soffice` the test is skipped with a notice, unless
// PAVORIN_REQUIRE_SOFFICE is set (the test script sets it).
#include "open_organisation.h"
#include "report_fixture.h"
#include "results/yearbook_list_documents.h"
#include "results/yearbook_result_document.h"
#include "temp_folder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class YearbookWordRoundTrip : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        // findExecutable looks along PATH and gives an empty string when nothing is found.
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty()) {
            // FAIL and GTEST_SKIP both return from SetUp, and googletest then leaves the test body
            // out, so no test starts a process with an empty program name.
            if (qEnvironmentVariableIsSet("PAVORIN_REQUIRE_SOFFICE"))
                FAIL() << "soffice is required here: install libreoffice-writer-nogui";
            GTEST_SKIP() << "soffice is not installed: the LibreOffice round trip is not checked";
        }
        // Asked only once soffice is known to be there, so a machine without LibreOffice skips and
        // is not failed for lacking pdftotext.
        if (!reporttest::havePdfToText())
            FAIL() << "pdftotext is required: install poppler-utils";
    }

    // The PDF text LibreOffice makes of the .docx, in a profile and folder of its own.
    QString convertedText(const std::string& docx)
    {
        // UserInstallation takes a URL, not a plain path. With a profile of its own the conversion
        // does not meet the lock of a LibreOffice already running under the user's profile.
        const QString profile = QUrl::fromLocalFile(QString::fromStdString((m_work / "profile").string())).toString();
        QProcess process;
        process.start(m_soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                  QString::fromStdString(m_work.str()), QString::fromStdString(docx)});
        // Three minutes, where Qt's default wait is 30 seconds. EXPECT is used because
        // googletest's ASSERT macros return without a value and so cannot stand in a function that
        // returns a QString.
        EXPECT_TRUE(process.waitForFinished(180000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // LibreOffice names the PDF after the source file, so this holds only for a document
        // called Results.docx; both tests use that name.
        const QString pdf = QString::fromStdString((m_work / "Results.pdf").string());
        // A PDF that cannot be read becomes an empty text, which then fails at the caller's first
        // search.
        return reporttest::pdfText(pdf).value_or(QString());
    }

    QString m_soffice;
    testsupport::TempFolder m_work;
};

TEST_F(YearbookWordRoundTrip, TheResultDocumentReadsBackWithItsHeadingsAndRowsInOrder)
{
    open(race::Level::Division);
    // Adds one result row; distance, 40 lofts and 800 birds are the same for every bird, so they
    // can be expected under both races.
    const auto bird = [&](const std::string& club, const std::string& race, const std::string& band, int position,
                          double velocity, const std::string& flyer, const std::string& date) {
        addRow("OldBirdResult", {{"Clubname", club},   {"RaceName", race},         {"BandNo", band},
                                 {"Divname", "North"}, {"Distance", 312.5},        {"RaceDate", date},
                                 {"LoftNo", 40},       {"BirdNo", 800},            {"Position", position},
                                 {"Flyer", flyer},     {"Velocity", velocity}});
    };
    // Position 2 is added before position 1, so the order expected below cannot come from the
    // order of insertion. The velocity 1300.456 has to come out as 1300.46.
    bird("Eagles", "Race1", "26ZA502", 2, 1300.456, "Ann Botha", "04/11/2026");
    // The ampersand in the name has to be escaped in the .docx's XML and come back as a plain one.
    bird("Hawks", "Race1", "99ABC501", 1, 1400.25, "Ben Cloete & Sons", "04/11/2026");
    bird("Eagles", "Inland", "26ZA601", 0, 1250.5, "Cas Dreyer", "04/18/2026");
    const std::string docx = (m_work / "Results.docx").string();
    ASSERT_TRUE(results::writeYearbookResultDocument({folder(), race::Level::Division}, docx).written);

    const QString text = convertedText(docx);
    // The 30-point position column wraps its title after "Po".
    const QStringList inOrder = {"North",
                                 "RACE1", "312.5 Km", "04/11/2026", "Lofts: 40", "Birds: 800",
                                 "Po", "Flyer", "BandNo", "Velocity",
                                 "1", "Ben Cloete & Sons", "99ABC501", "1400.25",
                                 "2", "Ann Botha", "26ZA502", "1300.46",
                                 "INLAND", "04/18/2026", "Lofts: 40",
                                 "0", "Cas Dreyer", "26ZA601", "1250.50"};
    // The search position only moves forward. "Lofts: 40" stands under both races, and the second
    // search for it starts after "04/18/2026", so the first race's line cannot satisfy it.
    qsizetype at = 0;
    for (const QString& piece : inOrder) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << "not found after " << at << ": " << piece.toStdString() << "\n" << text.toStdString();
        at = found + piece.size();
    }
}

TEST_F(YearbookWordRoundTrip, EachListReadsBackWithItsHeadingAndRowsInOrder)
{
    open(race::Level::Club);
    // The band is stored as "owl" and expected as "OWL", between the start "K1" and the club name.
    addRow("ClubBandList", {{"ClubBand", "owl"}, {"Clubname", "Owls"}, {"BandStart", "K1"}, {"Secretary", "Bob Ash"},
                            {"Telephone", "(011)555-1234"}});
    // Year and heading run together in the document as "2001C.U. Bands", and the end of the band
    // range is expected as "- 1099".
    addRow("CUBandList", {{"BandStart", 1000}, {"BandEnd", 1099}, {"Flyer", "Ann Botha"}, {"Year", "2001"}});
    addRow("LoftRegister", {{"Loftname", "Skyline"}, {"FlyerAddress", "Cas Dreyer, 3 Hill"}});
    addRow("AddressRegister", {{"Surname", "Ash"}, {"FirstName", "Bob"}, {"Address", "2 Lane"},
                               {"Telephone", "(021)555-9876"}, {"MemberName", "Bob Ash"}});
    // A list and the pieces its document must hold, in reading order.
    struct Case {
        results::YearBookList list;
        QStringList inOrder;
    };
    const Case cases[] = {
        {results::YearBookList::ClubBands, {"Club Name Bands", "K1", "OWL", "Owls", "Bob Ash", "(011)555-1234"}},
        {results::YearBookList::CuBands, {"2001C.U. Bands", "1000", "- 1099", "Ann Botha"}},
        {results::YearBookList::Lofts, {"Loft Registration", "Skyline", "Cas Dreyer, 3 Hill"}},
        {results::YearBookList::Addresses, {"Address Registration", "Bob Ash", "2 Lane", "(021)555-9876"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(results::listDocumentName(c.list));
        // The name is reused because convertedText reads Results.pdf; each conversion replaces the
        // PDF of the case before.
        const std::string docx = (m_work / "Results.docx").string();
        // A default std::error_code means success, so a failed write stops here before LibreOffice
        // is started.
        ASSERT_EQ(platform::writeDocx(docx, results::listDocument(folder(), c.list)), std::error_code());
        const QString text = convertedText(docx);
        qsizetype at = 0;
        for (const QString& line : c.inOrder) {
            const qsizetype found = text.indexOf(line, at);
            ASSERT_GE(found, 0) << line.toStdString() << "\n" << text.toStdString();
            at = found + line.size();
        }
    }
}

}
