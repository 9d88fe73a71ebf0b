/*
 * Builds a dialog of read-only help topics in a grid three wide, sized to the screen, and prints
 * it as an image of itself. The constructor lays out and scales everything once; the print button
 * asks for a printer and hands it to `printTo`.
 */
#include "TSchemeHelp.h"

#include "report/widget_image.h"
#include "scheme_help_text.h"
#include "ui/buttons.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

TSchemeHelp::TSchemeHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SchemeHelp"));
    setWindowTitle(QStringLiteral("Help on Creating Schemes and Competitions"));
    auto* layout = new QVBoxLayout(this);
    auto* topics = new QGridLayout;
    int i = 0;
    for (const schemes::HelpTopic& topic : schemes::schemeHelpTopics()) {
        auto* box = new QVBoxLayout;
        auto* heading = new QLabel(QString::fromUtf8(topic.heading), this);
        heading->setObjectName(QStringLiteral("Heading%1").arg(i + 1));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QStringLiteral("Topic%1").arg(i + 1));
        QStringList lines;
        for (const std::string& line : topic.lines)
            lines << QString::fromStdString(line);
        // Joined with spaces, not line breaks, so each topic wraps to the width of its box.
        text->setPlainText(lines.join(QLatin1Char(' ')));
        text->setReadOnly(true);
        box->addWidget(heading);
        box->addWidget(text);
        // Fills row by row: the fifth topic has `i` = 4 and lands in row 1, column 1, counted from
        // 0, under the name "Topic5".
        topics->addLayout(box, i / 3, i % 3);
        ++i;
    }
    layout->addLayout(topics, 1);
    PrintBtn = ui::button(this, "PrintBtn", QStringLiteral("Print"), [this] { PrintBtnClick(); });
    CloseBtn = ui::button(this, "CloseBtn", QStringLiteral("Close"), [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    resize(900, 700);
    const QScreen* screen = this->screen();
    // Without a screen the width passed is 0, so the scale function must accept that.
    const double scale = schemes::schemeHelpScale(screen ? screen->geometry().width() : 0);
    if (scale != 1.0) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * scale);
        setFont(f);
        // Multiplies the size set above, so that `resize` must come first: a scale of 1.5 turns
        // 900 by 700 into 1350 by 1050.
        resize(size() * scale);
    }
}

bool TSchemeHelp::printTo(QPagedPaintDevice& device) { return report::printWidgetImage(device, *this); }

void TSchemeHelp::PrintBtnClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Cancelling ends quietly; only a failed print is reported.
    if (ui::showModal(dialog) != QDialog::Accepted)
        return;
    if (!printTo(printer))
        ui::messages().info(QStringLiteral("The printer could not be started"));
}
