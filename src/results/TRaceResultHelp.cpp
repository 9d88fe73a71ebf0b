/*
 * Shows the race result help as headed, read-only texts and prints the same text on request. The
 * constructor and printedLines both walk raceResultHelp(), so a change to that list reaches the
 * screen and the paper together.
 */
#include "TRaceResultHelp.h"

#include "race_result_help_text.h"
#include "report/text_printer.h"
#include "ui/buttons.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

TRaceResultHelp::TRaceResultHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RaceResultHelp"));
    setWindowTitle(QStringLiteral("Race Results: Help"));
    resize(680, 600);
    auto* layout = new QVBoxLayout(this);
    // Pairs sections with members by position: the second section fills Label2 and Memo3. The loop
    // does not check `i`, so there may be at most four sections.
    QLabel** headings[] = {&Label1, &Label2, &Label3, &Label4};
    QPlainTextEdit** memos[] = {&Memo1, &Memo3, &Memo4, &Memo5};
    std::size_t i = 0;
    for (const results::HelpSection& section : results::raceResultHelp()) {
        *headings[i] = ui::named<QLabel>(this, section.headingName, QString::fromUtf8(section.heading));
        *memos[i] = ui::named<QPlainTextEdit>(this, section.memoName,
                                              QString::fromStdString(results::shownText(section.lines)));
        (*memos[i])->setReadOnly(true);
        layout->addWidget(*headings[i]);
        layout->addWidget(*memos[i], 1);
        ++i;
    }
    BitBtn2 = ui::button(this, "BitBtn2", QStringLiteral("Print"), [this] { BitBtn2Click(); });
    BitBtn1 = ui::button(this, "BitBtn1", QStringLiteral("Close"), [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
}

// Needs no open window, as it reads the sections and not the text boxes.
QStringList TRaceResultHelp::printedLines()
{
    QStringList lines;
    for (const results::HelpSection& section : results::raceResultHelp()) {
        lines << QString::fromUtf8(section.heading);
        for (const std::string& line : section.lines)
            lines << QString::fromStdString(line);
    }
    return lines;
}

void TRaceResultHelp::BitBtn2Click()
{
    // The dialog writes the user's choices into this printer, so it must run before the printing
    // and the printer must outlive it. Cancelling prints nothing.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return;
    // Uses the font of the first text box, so the paper matches the screen.
    if (!report::printLines(printer, printedLines(), Memo1->font()))
        ui::messages().info(QStringLiteral("The printer could not be started"));
}
