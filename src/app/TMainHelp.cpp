/*
 * Fills a dialog with one editable text area holding the built-in guide text, above a button that
 * prints and one that closes. Both clicks run through ui::guard, and the text area is the only
 * thing they share with the constructor, so printing takes whatever it holds at that moment.
 */
#include "TMainHelp.h"

#include "main_help_text.h"
#include "report/text_printer.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TMainHelp::TMainHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MainHelp"));
    setWindowTitle(QStringLiteral("Pavorin: Help"));
    resize(640, 520);

    Label1 =
        ui::named<QLabel>(this, "Label1", QStringLiteral("Important information on general aspects of the program"));
    ui::setTitleFont(*Label1, 1.0);
    // The guide can be edited on screen before it is printed; nothing is saved.
    Memo1 = ui::named<QPlainTextEdit>(this, "Memo1", app::mainHelpText());
    PrintButton = ui::named<QPushButton>(this, "PrintButton", QStringLiteral("Print"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it; the same goes for the close button below.
    PrintButton->setAutoDefault(false);
    CloseButton = ui::named<QPushButton>(this, "CloseButton", QStringLiteral("Close"));
    CloseButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(PrintButton, &QPushButton::clicked, this, ui::guard([this] { PrintButtonClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, ui::guard([this] { CloseButtonClick(); }));
}

void TMainHelp::PrintButtonClick()
{
    // The dialog writes the user's choices into `printer`, which therefore has to outlive it.
    // Backing out of the dialog prints nothing and shows no message.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return;
    // The text as it stands on screen, edits included, in the text area's font.
    if (!report::printLines(printer, Memo1->toPlainText().split(u'\n'), Memo1->font()))
        ui::messages().info(QStringLiteral("The printer could not be started"));
}

void TMainHelp::CloseButtonClick() { close(); }
