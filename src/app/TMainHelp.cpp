#include "TMainHelp.h"

#include "main_help_text.h"
#include "report/text_printer.h"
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

    Label1 = new QLabel(QStringLiteral("Important information on general aspects of the program"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Memo1 = new QPlainTextEdit(app::mainHelpText(), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    PrintButton = new QPushButton(QStringLiteral("Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setAutoDefault(false);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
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
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return;
    // The text as it stands on screen, edits included, in the text area's font.
    const QFont font = Memo1->font();
    const report::Font printed{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 10.0, font.bold(),
                               font.italic()};
    if (!report::printLines(printer, Memo1->toPlainText().split(u'\n'), printed))
        ui::messages().info(QStringLiteral("The printer could not be started"));
}

void TMainHelp::CloseButtonClick() { close(); }
