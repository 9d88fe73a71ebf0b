/*
 * Drives the help window through its named controls: its texts, one print run for each answer to
 * the printer dialog, and its closing. Each run has its own dialog script, which turns the printer
 * towards a PDF in a temporary folder, so the presence of that file tells whether anything was
 * printed.
 */
#include "app/TMainHelp.h"
#include "scripted_messages.h"
#include "temp_folder.h"
#include "window_test.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using testsupport::click;
using testsupport::control;

TEST(MainHelp, PrintsOnlyWhenThePrinterDialogIsConfirmed)
{
    testsupport::TempFolder folder;
    testsupport::ScriptedMessages messages;
    const QString pdf = QString::fromStdString((folder / "help.pdf").string());
    TMainHelp help;
    EXPECT_EQ(control<QLabel>(help, "Label1")->text(), "Important information on general aspects of the program");
    EXPECT_FALSE(control<QPlainTextEdit>(help, "Memo1")->toPlainText().isEmpty());
    control<QPlainTextEdit>(help, "Memo1")->setPlainText("First line\n\nThird line");

    // The printer dialog sends to a file; done() keeps it from taking its own settings over.
    for (const int answer : {QDialog::Rejected, QDialog::Accepted}) {
        SCOPED_TRACE(answer == QDialog::Accepted ? "confirmed" : "cancelled");
        testsupport::ModalScript modals;
        modals.then([&](QDialog& dialog) {
            auto* printer = qobject_cast<QPrintDialog*>(&dialog)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            dialog.done(answer);
        });
        click(help, "PrintButton");
        QFile printed(pdf);
        // Cancelling comes first in the loop, so a file found then cannot be left over from the
        // confirmed run; in the other order this check would prove nothing.
        EXPECT_EQ(printed.open(QIODevice::ReadOnly), answer == QDialog::Accepted);
        if (printed.isOpen()) {
            EXPECT_TRUE(printed.read(5) == "%PDF-");
        }
    }
    EXPECT_TRUE(messages.none());

    help.show();
    click(help, "CloseButton");
    EXPECT_FALSE(help.isVisible());
}
