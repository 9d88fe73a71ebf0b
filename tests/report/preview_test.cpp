// Previewing: the tests' recorder keeps what is previewed, the hook runs
// after each preview, the preview window's page, zoom, print and save controls
// do what they say (a save on a full disk keeping the earlier file and saying
// so), and the first preview tells of missing fonts; the dialogs are answered
// by a fake.
#include "file_bytes.h"
#include "previewed.h"
#include "replacement_sweep.h"
#include "report_fixture.h"

#include "report/errors.h"
#include "report/page_view.h"
#include "report/preview_dialogs.h"
#include "report/preview_window.h"
#include "report/previewer.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPageRanges>
#include <QPrinter>
#include <QToolButton>

#include <gmock/gmock.h>

namespace {

using namespace reporttest;
using report::PreviewState;

using Previewing = ReportTest;

// The report is previewed twice with the title changed in between, so the two recorded reports can
// be told apart by title.
TEST_F(Previewing, ReportsAreRecordedInOrderAndTheHookRunsAfterEach)
{
    renderSample(awkwardRows());
    report::RecordingPreviewer& recorder = testsupport::previewed();
    // The recorder is shared by the suite, so what earlier previews left in it has to go before
    // the counts below mean anything.
    recorder.clear();
    std::vector<std::size_t> seenByHook;
    // The hook notes how many reports are recorded when it runs. Counts of 1 and 2 show that each
    // preview is recorded before its hook is called.
    m_report.setAfterPreview([&] { seenByHook.push_back(recorder.reports().size()); });

    m_report.preview();
    m_report.setTitle(QStringLiteral("Second"));
    m_report.preview();

    ASSERT_EQ(recorder.reports().size(), 2u);
    EXPECT_EQ(recorder.reports()[0].title, QStringLiteral("Kimberley"));
    EXPECT_EQ(recorder.last().texts("TitleData"), QStringList{QStringLiteral("Second")});
    EXPECT_EQ(seenByHook, (std::vector<std::size_t>{1, 2}));
}

TEST_F(Previewing, AnInstalledPreviewerTakesOverUntilItsScopeEnds)
{
    renderSample({});
    testsupport::previewed().clear();
    report::RecordingPreviewer mine;
    {
        // The inner block ends this object's life, so the first preview goes to `mine` and the
        // second to the suite's recorder: one report each.
        report::ScopedPreviewer installed(mine);
        m_report.preview();
    }
    m_report.preview();
    EXPECT_EQ(mine.reports().size(), 1u);
    EXPECT_EQ(testsupport::previewed().reports().size(), 1u);
}

TEST(RecordingPreviewerRules, AskingForTheLastWhenNothingWasPreviewedFailsCleanly)
{
    // A window test whose report never previewed must fail, not crash the suite.
    report::RecordingPreviewer empty;
    EXPECT_THROW(empty.last(), report::ReportError);
}

TEST(PreviewStateRules, PagesStayInRange)
{
    // Pages count from 0, so three pages are 0 to 2. Going back from 0 stays at 0, and three steps
    // forward from there stop at 2.
    PreviewState s(3);
    EXPECT_TRUE(s.atFirst());
    s.prior();
    EXPECT_EQ(s.page(), 0);
    s.next();
    s.next();
    s.next();
    EXPECT_EQ(s.page(), 2);
    EXPECT_TRUE(s.atLast());
    s.first();
    EXPECT_EQ(s.page(), 0);
    s.last();
    EXPECT_EQ(s.page(), 2);

    PreviewState empty(0);   // a report always has a page to show
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.atFirst() && empty.atLast());
}

TEST(PreviewStateRules, ZoomStepsAndFits)
{
    // One step up gives 1.25, and two steps down from there give 0.75. A value beyond the range is
    // held at kMaxZoom, and a further step up leaves it there.
    PreviewState s(1);
    s.zoomIn();
    EXPECT_DOUBLE_EQ(s.zoom(), 1.25);
    s.zoomOut();
    s.zoomOut();
    EXPECT_DOUBLE_EQ(s.zoom(), 0.75);
    s.setZoom(99);
    EXPECT_DOUBLE_EQ(s.zoom(), PreviewState::kMaxZoom);
    s.zoomIn();
    EXPECT_DOUBLE_EQ(s.zoom(), PreviewState::kMaxZoom);

    const QSize page(800, 1100);
    // Fitting the width divides the view's width by the page's: 400 / 800 is 0.5, and after the
    // refit 1200 / 800 is 1.5.
    s.setFit(PreviewState::Fit::Width, page, QSize(400, 300));
    EXPECT_DOUBLE_EQ(s.zoom(), 0.5);
    s.refit(page, QSize(1200, 300));   // the window grew: the fit follows
    EXPECT_DOUBLE_EQ(s.zoom(), 1.5);
    // Fitting the whole page takes the smaller ratio: 1200 / 800 is 1.5 but 550 / 1100 is 0.5, so
    // the height decides.
    s.setFit(PreviewState::Fit::Page, page, QSize(1200, 550));
    EXPECT_DOUBLE_EQ(s.zoom(), 0.5);
    s.zoomIn();                        // from a fitted 0.5 to the next step, and the fit ends
    EXPECT_DOUBLE_EQ(s.zoom(), 0.75);
    EXPECT_EQ(s.fit(), PreviewState::Fit::None);
    // With the fit ended, a new view size must leave the zoom the user chose alone.
    s.refit(page, QSize(100, 100));
    EXPECT_DOUBLE_EQ(s.zoom(), 0.75);
}

// Answers the window's dialogs from values a test sets beforehand and keeps what the window passed
// in, so no real dialog waits for a user.
class FakeDialogs : public report::PreviewDialogs {
public:
    bool askPrint(QWidget*, QPrinter& printer, int pageCount) override
    {
        printPageCount = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        QPageRanges ranges;
        // Page ranges count from 1, so this is the second sheet, whatever the report's length.
        ranges.addPage(2);
        printer.setPageRanges(ranges);
        // An empty printTo stands for a user who cancels the print dialog.
        return !printTo.isEmpty();
    }
    std::optional<SaveTarget> askSaveFile(QWidget*, const std::vector<report::SaveChoice>& choices,
                                          const QString& suggested) override
    {
        offered = choices;
        suggestedName = suggested;
        return saveTo;
    }
    void warn(QWidget*, const QString& message) override { warnings << message; }

    QString printTo;
    int printPageCount = 0;
    // Left empty, this is a cancelled save dialog. A test sets it to choose the file and the
    // format.
    std::optional<SaveTarget> saveTo;
    std::vector<report::SaveChoice> offered;
    QString suggestedName;
    // Messages pile up over every window a test opens, so a count covers the whole test unless the
    // test clears the list.
    QStringList warnings;
};

class PreviewWindowTest : public ReportTest {
protected:
    report::PreviewWindow& open(const report::RenderedReport& r) { return open(r, m_fontsPresent); }
    report::PreviewWindow& open(const report::RenderedReport& r, report::FontNotice& fontNotice)
    {
        // The fixture keeps its own copy, so a temporary such as open(renderSample(...)) need not
        // outlast the call.
        m_rendered = r;
        m_window = std::make_unique<report::PreviewWindow>(m_rendered, m_dialogs, fontNotice);
        m_window->show();
        return *m_window;
    }
    // Finds a control by its Qt object name, so renaming one in the window breaks these tests. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    template <typename T>
    T* control(const char* name)
    {
        T* w = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QToolButton::click() does nothing on a disabled button, just as with a user's click.
    void click(const char* name) { control<QToolButton>(name)->click(); }
    QString pageLabel() { return control<QLabel>("PageLabel")->text(); }

    // Members are destroyed in reverse order, so the window, declared last, goes while the
    // dialogs, the notice and the report it was built from still exist. Keep m_window last.
    FakeDialogs m_dialogs;
    // The computer's own fonts would decide whether a notice comes up.
    report::FontNotice m_fontsPresent{[] { return true; }};
    report::RenderedReport m_rendered;
    std::unique_ptr<report::PreviewWindow> m_window;
};

TEST_F(PreviewWindowTest, MissingArialWidthsAreToldOverTheFirstPreviewOnly)
{
    // Counts how often the fonts are looked up. It must stay at 1 after the second window, as the
    // notice object shared by both remembers that it has spoken.
    int asked = 0;
    report::FontNotice missing([&asked] {
        ++asked;
        return false;
    });
    const report::RenderedReport rendered = renderSample(awkwardRows());
    open(rendered, missing);
    ASSERT_EQ(m_dialogs.warnings.size(), 1);
    EXPECT_TRUE(m_dialogs.warnings[0].startsWith(QStringLiteral("No font on this computer has Arial's widths")));
    EXPECT_TRUE(m_dialogs.warnings[0].contains(QStringLiteral("fonts-liberation2")));
    // The warning does not stand in the way of the preview: the window still shows.
    EXPECT_TRUE(m_window->isVisible());

    open(rendered, missing);
    EXPECT_EQ(m_dialogs.warnings.size(), 1);
    EXPECT_EQ(asked, 1);

    open(rendered);   // fonts with Arial's widths: nothing to tell
    EXPECT_EQ(m_dialogs.warnings.size(), 1);
}

TEST_F(PreviewWindowTest, PageButtonsMoveAndStopAtTheEnds)
{
    // Twenty rows fill three pages, with 8, 9 and 3 details.
    open(renderSample(numberedRows(20)));
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(control<QToolButton>("PriorPageButton")->isEnabled());
    click("NextPageButton");
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 2 of 3"));
    click("LastPageButton");
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(control<QToolButton>("NextPageButton")->isEnabled());
    // The view counts pages from 0 while the label counts from 1, so "Page 3" is page 2 here.
    EXPECT_EQ(control<report::PageView>("PageView")->page(), 2);
    click("PriorPageButton");
    click("FirstPageButton");
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 of 3"));
}

TEST_F(PreviewWindowTest, ZoomControlsResizeThePage)
{
    open(renderSample(awkwardRows()));
    auto* view = control<report::PageView>("PageView");
    auto* box = control<QComboBox>("ZoomBox");
    // QComboBox emits activated only for a user's choice, not when code sets the index, so the
    // test emits it itself.
    box->activated(box->findText(QStringLiteral("100%")));
    // An A4 sheet is 794 by 1123 pixels at 100 %. At 125 % the width is 992.5, rounded to 993, and
    // at 75 % the height is 842.25, rounded to 842.
    EXPECT_EQ(view->width(), 794);
    click("ZoomInButton");
    EXPECT_EQ(view->width(), 993);   // 125 %
    EXPECT_EQ(box->currentText(), QStringLiteral("125%"));
    click("ZoomOutButton");
    click("ZoomOutButton");
    EXPECT_EQ(view->height(), 842);  // 75 %
    click("FitPageButton");
    EXPECT_EQ(m_window->state().fit(), PreviewState::Fit::Page);
    EXPECT_LE(view->height(), control<QWidget>("PageArea")->height());
}

TEST_F(PreviewWindowTest, PrintAsksForPrinterAndPrintsTheChosenPage)
{
    open(renderSample(numberedRows(20)));
    m_dialogs.printTo = QString::fromStdString(path("printed.pdf"));
    click("PrintButton");
    // The dialog is told the report's full length. This is checked before the possible skip, so it
    // is tested even without pdftotext.
    EXPECT_EQ(m_dialogs.printPageCount, 3);
    const auto text = pdfText(m_dialogs.printTo);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // pdftotext ends each page with a form feed, so one non-empty piece means one printed page:
    // page 2, which the fake dialog picks.
    EXPECT_EQ(text->split(u'\f', Qt::SkipEmptyParts).size(), 1);
    EXPECT_TRUE(text->contains(u"Page 2"));
}

TEST_F(PreviewWindowTest, SaveOffersTheReportsFormatsAndWritesTheChosenOne)
{
    m_report.setSaveFormats(report::SaveFormat::Html | report::SaveFormat::Text);
    open(renderSample(awkwardRows()));

    click("SaveButton");   // cancelled: nothing written
    // Two formats were set but three choices are offered, with HTML last.
    ASSERT_EQ(m_dialogs.offered.size(), 3u);
    EXPECT_EQ(m_dialogs.offered[2].format, report::SaveFormat::Html);
    EXPECT_EQ(m_dialogs.suggestedName, QStringLiteral("Kimberley"));

    const QString html = QString::fromStdString(path("saved.htm"));
    m_dialogs.saveTo = report::PreviewDialogs::SaveTarget{html, report::SaveFormat::Html};
    click("SaveButton");
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The member name in the second awkward row holds an apostrophe, an ampersand, quotes and
    // angle brackets, all of which must come out escaped.
    EXPECT_TRUE(file.readAll().contains("O&#39;Brien &amp; &quot;Sons&quot; &lt;Loft&gt;"));

    // The folder does not exist, so this save fails. A count of exactly one warning also shows
    // that the cancelled and the successful save gave none.
    m_dialogs.saveTo->path = QString::fromStdString(path("no/such/folder/saved.htm"));
    click("SaveButton");
    EXPECT_EQ(m_dialogs.warnings.size(), 1);
}

// The preview's Save, PDF, over a file of that name (the file dialog has asked
// whether to replace it) on a disk that runs out of room.
TEST_F(PreviewWindowTest, SaveOnAFullDiskKeepsTheEarlierFileOrPutsTheWholeReportInItsPlace)
{
    SKIP_WITHOUT_SMALL_DISKS();
    // Rendering reads the table, so it has to come before the tables are closed.
    open(renderSample(numberedRows(20)));
    // Fork with no table open.
    store::engine().closeAll();
    // A first save with room to spare gives the bytes that a whole new file must have. The empty
    // warning list confirms that it succeeded.
    const QString reference = QString::fromStdString(path("reference.pdf"));
    m_dialogs.saveTo = report::PreviewDialogs::SaveTarget{reference, report::SaveFormat::Pdf};
    click("SaveButton");
    ASSERT_TRUE(m_dialogs.warnings.isEmpty());
    const auto run = testsupport::sweepReplacement(
        4 << 20, {.name = "Kimberley.pdf",
                  .earlier = std::string(6000, 'e'),
                  .wanted = testsupport::readBytes(reference.toStdString()),
                  .save =
                      [&](const std::string& at) {
                          // Old messages are dropped before each attempt, so the text returned
                          // belongs to this save alone. An empty text means success.
                          m_dialogs.warnings.clear();
                          m_dialogs.saveTo->path = QString::fromStdString(at);
                          click("SaveButton");
                          return m_dialogs.warnings.join(u'|').toStdString();
                      },
                  .compared = withoutMoment});
    ASSERT_TRUE(run.ran) << run.output;
    // The regex has to match the whole output: at least one E, then at least one N. "EEN" passes,
    // while "E" alone or "ENE" does not.
    EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
}

}
