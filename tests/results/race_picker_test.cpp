// The race result picker: flags brought up to date when shown, a pick opening the
// print options for a flown race only, the export window when a file is asked
// for, and the help with its print.
#include "results_fixture.h"

#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultHelp.h"
#include "results/TRaceResultWindow.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

using testsupport::click;
using testsupport::control;

// Three stored flags disagree with their files: two races are marked "Y" without a result and one
// "N" with a bird in it. Showing the picker has to correct all three before a pick is judged.
TEST_F(ResultsTest, PickerBringsTheFlagsUpToDateAndOpensOnlyAFlownRace)
{
    openAt(race::Level::Club);
    addRace("Empty", "Y");                                     // a file without rows
    addRace("Missing", "Y", {}, false);                        // no file at all
    addRace("Open", "N", {birdRow({"1", "A", 1200, "Kestrels"})});   // left open with its results

    picker().show();
    EXPECT_EQ(picker().objectName(), "RaceResultWindow");
    EXPECT_EQ(picker().Label1->text(), "Racing Results for Season");
    EXPECT_EQ(picker().BackBitBtn->text(), "Back to Main Menu");
    EXPECT_EQ(flown("Empty"), "");
    EXPECT_EQ(flown("Missing"), "");
    EXPECT_EQ(flown("Open"), "Y");
    // Row 2 is the third race, "Open". The grid must show the corrected flag, not just store it.
    EXPECT_EQ(picker().DBGrid1->cellText(2, 0), "Y");

    pick("Missing");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Race was not Flown"});
    // The shared name follows the pick even when the race is refused, so it does not tell whether
    // the options were opened.
    EXPECT_EQ(ui::shared().resultRaceName, "Missing");
    EXPECT_FALSE(options().isVisible());

    // Emptied so that the next check hears only what the second pick says.
    m_messages.clear();
    pick("Open");
    EXPECT_TRUE(m_messages.none());
    EXPECT_TRUE(options().isVisible());
    EXPECT_EQ(options().Label12->text(), "Open");
    EXPECT_TRUE(shownWindows().empty());
}

TEST_F(ResultsTest, APickWhileTheOptionsAreOpenKeepsTheirRaceAndAFileAskedForOpensTheExport)
{
    openAt(race::Level::Club);
    addSettledRace("First", {{"1", "A", 1200, "Kestrels"}});
    addSettledRace("Second", {{"1", "B", 1100, "Kestrels"}});
    pick("First");
    // Ticked while the options stand open for "First", so it is the second pick that finds a file
    // asked for.
    control<QCheckBox>(options(), "CheckBox3")->setChecked(true);

    pick("Second");
    EXPECT_EQ(ui::shared().resultRaceName, "Second");
    // The shared name has moved on to "Second" while the options still hold "First", so code that
    // needs the race being printed cannot take one for the other.
    EXPECT_EQ(options().preparedRaceName(), "First");
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"TTextWindow"});
}

TEST_F(ResultsTest, HelpShowsItsTextAndPrintsEveryLineInOrder)
{
    openAt(race::Level::Club);
    const QStringList lines = TRaceResultHelp::printedLines();
    // One term for each block of text, 30 lines in all. It is an ASSERT because the indexes below
    // would run past a shorter list.
    ASSERT_EQ(lines.size(), 4 + 3 + 2 + 6 + 15);
    EXPECT_EQ(lines[0], "OverView");
    EXPECT_EQ(lines[1], "Here you can View and Print any Race that was already flown. Those races that were already ");
    EXPECT_EQ(lines[4], "Select  Race to View/Print");
    EXPECT_EQ(lines[7], "Enter the number of Places/Positions to View/Print");
    EXPECT_EQ(lines[14], "Print Preview Window - Options available to you");
    EXPECT_EQ(lines.last(), "you can play around with to see how they work.");

    const QString pdf = QString::fromStdString(folder() + "/help.pdf");
    // The steps are queued before the click that opens the help, because a modal dialog keeps that
    // click from returning until it is closed. The print dialog comes up from inside the first
    // step and is answered by the second.
    testsupport::ModalScript modals;
    modals
        .then([&](QDialog& help) {
            // Shown, a line ending in a blank runs on into the next.
            EXPECT_TRUE(control<QPlainTextEdit>(help, "Memo3")->toPlainText().startsWith(
                "Select the race you would like to View/Print from the list of races.  These are the races you have"));
            click(help, "BitBtn2");
        })
        .then([&](QDialog& dialog) {
            // Output is turned to a PDF file before the dialog is accepted, so the test needs no
            // printer.
            auto* printer = qobject_cast<QPrintDialog*>(&dialog)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
    click(picker(), "BitBtn1");
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // These five characters open any PDF. They show that a document was written, while its wording
    // is checked through `printedLines` above.
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}
