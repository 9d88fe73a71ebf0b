/*
 * Shows a fixed text as a column of labels above one button that accepts the dialog. The
 * constructor turns the array from lines() into labels, so the wording is kept in one place and
 * nothing varies between showings.
 */
#include "TFileNameWindow.h"

#include "ui/controls.h"
#include "ui/guard.h"

#include <QPushButton>
#include <QVBoxLayout>

const std::array<const char*, 10>& TFileNameWindow::lines()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::array<const char*, 10> texts = {
        "Wrong characters used in Race Name",
        "The name you have used for your Race Name was not acceptable",
        "as a file name in Windows.  This Race file have thus not been",
        "created.  Please go back to Race Program - Change Race Name",
        "and change the Race Name. As guidance the following characters",
        "may not be in the Race Name: .   \\   /   :  ;  (  )",
        "Even when you have not used any of these characters in the Race Name",
        "the program may still reject it.  The best is to stick to normal characters",
        "and not use any of these odd characters in the Race Name",
        "To many seperate words with spaces in between must also be avoided",
    };
    return texts;
}

TFileNameWindow::TFileNameWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("FileNameWindow"));
    setWindowTitle(QStringLiteral("Wrong Race Name to use for Race File"));
    auto* layout = new QVBoxLayout(this);
    // The labels are numbered in list order, so the first text becomes Label1 and the tenth
    // Label10; moving a line in the array renumbers them.
    QStringList texts;
    for (const char* line : lines())
        texts << QString::fromUtf8(line);
    ui::addNumberedLabels(this, *layout, texts);
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
}

void TFileNameWindow::BitBtn1Click() { accept(); }
