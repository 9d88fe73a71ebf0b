/*
 * Asks, clears and reports from a dialog whose two check boxes work as buttons. Both click
 * handlers only choose the kind of clearing and its texts, and clear() does the rest: it confirms,
 * has the open organisation's folder cleared, and turns the outcome into one message. The dialog
 * ends as Accepted only after a clearing has run. A declined question, a refusal or a folder that
 * is not found leaves it open, and the return button ends it as Rejected.
 */
#include "TClearDataWindow.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/shared_values.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The files that are kept are listed here, in the labels of Panel1 and in the question of
// CheckBox1Click, so a change to what a new season keeps has to be made in all three texts.
const char* const clearDataHelp =
    "Clear Data for New Season deletes every file of this organisation except the member register, "
    "the distances, the race stations, the bird registrations, the provincial names, the club names "
    "and the fixed information. The race programme, every race result, the schemes, the points and "
    "the league tables start empty.\n\n"
    "Clear ALL files deletes every file of this organisation, as if it had just been added.\n\n"
    "Before clearing, copy the level folder and the program into a folder for the past season: "
    "started from there, last season's data stay at hand.\n\n"
    "After clearing, this window and the main option window close. Pick the organisation again: "
    "the tables that were deleted are made again, empty.";

}

TClearDataWindow::TClearDataWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClearDataWindow"));
    setWindowTitle(QStringLiteral("ClearDataWindow"));

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Clear your Data"));
    ui::setTitleFont(*Label1);

    auto* panel1 = ui::named<QFrame>(this, "Panel1");
    panel1->setFrameShape(QFrame::StyledPanel);
    CheckBox1 = ui::named<QCheckBox>(panel1, "CheckBox1", QStringLiteral("Clear Data for New Season"));
    auto* kept = new QVBoxLayout(panel1);
    kept->addWidget(CheckBox1);
    kept->addWidget(
        ui::named<QLabel>(panel1, "Label2", QStringLiteral("This will clear all files except for the following:")));
    // Numbering starts at 3, so the seven texts become Label3 to Label9, between Label2 above and
    // Label10 in the other panel. "Bird Registrations" is the fourth and so Label6, the name by
    // which it is looked up and hidden below; a text put in before it would shift that name to
    // another line.
    ui::addNumberedLabels(panel1, *kept,
                          {QStringLiteral("Member/Flyer Register"), QStringLiteral("Distance Record"),
                           QStringLiteral("Race Stations - Distance Points"), QStringLiteral("Bird Registrations"),
                           QStringLiteral("Provincial Names"), QStringLiteral("Club Names "),
                           QStringLiteral("Fixed Information")},
                          3);
    // The bird registrations stay, but the window never named them.
    panel1->findChild<QLabel*>(QStringLiteral("Label6"))->hide();

    auto* panel2 = ui::named<QFrame>(this, "Panel2");
    panel2->setFrameShape(QFrame::StyledPanel);
    CheckBox2 = ui::named<QCheckBox>(panel2, "CheckBox2", QStringLiteral("Clear ALL files - Empty Data Directory"));
    auto* all = new QVBoxLayout(panel2);
    all->addWidget(CheckBox2);
    all->addWidget(
        ui::named<QLabel>(panel2, "Label10", QStringLiteral("This will delete all the file in the directory")));

    Memo1 = ui::helpMemo(this, QString::fromUtf8(clearDataHelp));

    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Do not Delete - Return to Main Menu"));

    auto* left = new QVBoxLayout;
    left->addWidget(panel1);
    left->addWidget(panel2);
    left->addWidget(BitBtn1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(Memo1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(columns);

    // Each click asks and clears anew, whether it ticks the box or clears it.
    connect(CheckBox1, &QCheckBox::clicked, this, ui::guard([this] { CheckBox1Click(); }));
    connect(CheckBox2, &QCheckBox::clicked, this, ui::guard([this] { CheckBox2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));

    // Subtracting the middle of the dialog's own rectangle turns the screen's middle into a top
    // left corner. On a free area of 1920 by 1040 at the origin the middle is (959, 519); a dialog
    // of 800 by 600 has its middle at (399, 299), so it moves to (560, 220).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// The last text has no closing mark because clear() continues it with ", but for the files below."
// when some files were kept.
void TClearDataWindow::CheckBox1Click()
{
    clear(app::Clearing::NewSeason,
          QStringLiteral("Are you sure you want to clear the files for the new season?  The only files to be "
                         "retained will be: Member Register, Distances, Race Stations, Bird Registration, "
                         "Provincial Names, Club Names and Fixed Information"),
          QStringLiteral("Data files Cleared for the Season!"), QStringLiteral("Data files Cleared for the Season"));
}

void TClearDataWindow::CheckBox2Click()
{
    clear(app::Clearing::AllFiles,
          QStringLiteral("Are you sure you want to clear ALL the files in this directory? You will loose ALL data!"),
          QStringLiteral("ALL Data files Deleted!"), QStringLiteral("Data files Deleted"));
}

// The result Rejected tells THoofOpsie::Label3MouseDown that nothing was cleared, so the main
// option window stays open.
void TClearDataWindow::BitBtn1Click() { reject(); }

// The two early returns after the question leave the dialog open for another try; past them the
// dialog ends whatever the outcome, even when some files could not be deleted.
void TClearDataWindow::clear(app::Clearing clearing, const QString& question, const QString& doneText,
                             const QString& doneButKeptText)
{
    if (!ui::messages().confirm(question))
        return;
    // The folder is read from the shared values at the click, not kept from when the dialog was
    // built, as the same dialog can be shown for another organisation later.
    const auto outcome = app::clearOrganisationFolder(ui::shared().organisationFolder, clearing);
    // Nothing was deleted or closed: the organisation stays open as it was.
    if (!outcome.refusal.empty()) {
        ui::messages().info(QString::fromStdString(outcome.refusal));
        return;
    }
    if (!outcome.folderFound) {
        ui::messages().info(QStringLiteral("Path not found - Exit and re-enter"));
        return;
    }
    // One name to a line with no line break at the end; an empty list gives an empty string.
    const auto listed = [](const std::vector<std::string>& names) {
        QStringList lines;
        for (const auto& name : names)
            lines << QString::fromStdString(name);
        return lines.join(QLatin1Char('\n'));
    };
    // "ALL Data files Deleted!" would not be true of a folder where some stayed.
    const QString keptText = QStringLiteral("These files are marked read-only (or their folder is), so they were "
                                            "kept:\n%1")
                                 .arg(listed(outcome.keptMarked));
    // Files that could not be deleted decide the text first, then files kept for their read-only
    // mark. With nothing left undeleted and a.DB and b.DB kept, clearing all files tells "Data
    // files Deleted, but for the files below.", a blank line, and then the reason with the two
    // names under it.
    QString told;
    if (!outcome.cleared())
        told = QStringLiteral("These files could not be deleted, so the folder is not cleared:\n%1\n\n"
                              "Close every program that uses them and clear again.")
                   .arg(listed(outcome.notDeleted));
    else if (outcome.keptMarked.empty())
        told = doneText;
    else
        told = doneButKeptText + QStringLiteral(", but for the files below.");
    // Added to the failure text as well, so a clearing that both failed on some files and kept
    // others names both groups in the one message.
    if (!outcome.keptMarked.empty())
        told += QStringLiteral("\n\n") + keptText;
    ui::messages().info(told);
    // The tables are closed and the alias is gone either way: the organisation
    // has to be picked again.
    accept();
}
