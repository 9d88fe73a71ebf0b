/*
 * Writes files into a chosen folder from requests that other windows leave behind. The flag
 * labels, schemeAsk and keptResult hold what to write, while check boxes in the print options and
 * the scheme menu say whether to write it. "Create File" reads all of this at the click, writes
 * the scheme page first and the race files second, and closes the window only when neither reports
 * a problem. Closing drops the kept rows and clears the print options' boxes, so a failed attempt
 * keeps its request and a finished one does not.
 */
#include "TTextWindow.h"

#include "result_files.h"
#include "scheme_pages.h"
#include "ui/buttons.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A "Save Race AS" box of the print options, when the program has that window.
QCheckBox* saveBox(const char* name)
{
    // The box is looked up by window class and object name at each call, so no pointer is held to
    // a window that may not exist. Renaming either one makes the box read as not ticked.
    QWidget* options = ui::windows() ? ui::windows()->byClass("TRaceNomSelectWindow") : nullptr;
    return options ? options->findChild<QCheckBox*>(QLatin1String(name)) : nullptr;
}

bool ticked(const char* name)
{
    const QCheckBox* box = saveBox(name);
    // A missing box counts as not ticked.
    return box && box->isChecked();
}

// The scheme menu's "HTML" box, read at each "Create File": a page asked for
// once must not be written again by a later race print.
bool schemePageTicked()
{
    QWidget* menu = ui::windows() ? ui::windows()->byClass("TSchemeMenuWindow") : nullptr;
    // This CheckBox1 belongs to the scheme menu and is a different box from the CheckBox1 of the
    // print options that ticked() reads.
    const QCheckBox* box = menu ? menu->findChild<QCheckBox*>(QStringLiteral("CheckBox1")) : nullptr;
    return box && box->isChecked();
}

}

TTextWindow::TTextWindow(std::string database, QWidget* parent) : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("TextWindow"));
    setWindowTitle(QStringLiteral("Select where to Save File TO"));
    setModal(false);

    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Select Directory to Save TO"));
    DriveComboBox1 = ui::named<ui::DriveList>(this, "DriveComboBox1");
    DirectoryListBox1 = ui::named<ui::FolderList>(this, "DirectoryListBox1");
    BitBtn1 = ui::button(this, "BitBtn1", QStringLiteral("Create File"), [this] { BitBtn1Click(); });
    Label11 = ui::named<QLabel>(this, "Label11", QStringLiteral("Records Done"));
    Edit1 = ui::named<QLineEdit>(this, "Edit1");
    Label13 = ui::named<QLabel>(this, "Label13", QStringLiteral("Race Result"));
    Label14 = ui::named<QLabel>(this, "Label14", QStringLiteral("Scheme Result"));
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("This Option exclude the following"));
    Label4 = ui::named<QLabel>(this, "Label4", QStringLiteral("Files from the Race Result in"));
    Label5 = ui::named<QLabel>(this, "Label5", QStringLiteral("order for the result to be spaced"));
    Label6 = ui::named<QLabel>(this, "Label6", QStringLiteral("out better."));
    Label7 = ui::named<QLabel>(this, "Label7", QStringLiteral("Co-Efficient"));
    Label8 = ui::named<QLabel>(this, "Label8", QStringLiteral("Bird Colour"));
    Label9 = ui::named<QLabel>(this, "Label9", QStringLiteral("Birds Shipped"));
    Label10 = ui::named<QLabel>(this, "Label10", QStringLiteral("To Win"));
    Label15 = ui::named<QLabel>(this, "Label15", QStringLiteral("Only races flown the previous"));
    Label16 = ui::named<QLabel>(this, "Label16", QStringLiteral("weekend will be shown individually"));
    Label12 = new ui::FlagLabel(QStringLiteral("Label12"), this);
    Label17 = new ui::FlagLabel(QStringLiteral("Label17"), this);
    Label18 = new ui::FlagLabel(QStringLiteral("Label18"), this);
    Label20 = new ui::FlagLabel(QStringLiteral("Label20"), this);

    // A change of drive goes straight to the folder list, so the folder read at "Create File"
    // follows the drive without a handler here.
    connect(DriveComboBox1, &ui::DriveList::driveChanged, DirectoryListBox1, &ui::FolderList::setFolder);

    auto* notes = new QVBoxLayout;
    for (QLabel* label : {Label13, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label14, Label15,
                          Label16})
        notes->addWidget(label);
    notes->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0);
    layout->addWidget(DriveComboBox1, 1, 0);
    layout->addWidget(DirectoryListBox1, 2, 0);
    layout->addLayout(notes, 0, 1, 3, 1);
    layout->addWidget(Label11, 3, 0);
    layout->addWidget(Edit1, 4, 0);
    layout->addWidget(BitBtn1, 4, 1);
    resize(560, 420);
}

void TTextWindow::FormShow()
{
    // The folder is kept between uses; the first showing starts at the first drive.
    if (DriveComboBox1->count() == 0) {
        // An empty drive list marks the first showing. The base folder is set before driveFolder()
        // is asked, as the folder list starts from that answer.
        DriveComboBox1->setBaseFolder(QString::fromStdString(ui::shared().baseFolder));
        DirectoryListBox1->setFolder(DriveComboBox1->driveFolder());
    }
}

void TTextWindow::FormClose()
{
    keptResult.reset();
    // Only the print options' boxes are cleared, and each is skipped when that window or box does
    // not exist.
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"})
        if (QCheckBox* box = saveBox(name))
            box->setChecked(false);
}

void TTextWindow::BitBtn1Click()
{
    // Folder and level are read once here, so the scheme page and the race files of one click go
    // to the same place for the same level.
    const std::string folder = DirectoryListBox1->folder().toStdString();
    const race::Level level = ui::shared().openLevel();
    ui::SavedCursor hourglass;
    if (schemePageTicked()) {
        // Label17 picks the kind of page, Label18 gives its base name, and Label20 limits it only
        // when its value is "Selected". The points columns and title come from schemeAsk.
        const results::SchemePageRequest page{results::schemePageKind(Label17->value().toStdString()),
                                              Label18->value().toStdString(), Label20->is(QStringLiteral("Selected")),
                                              schemeAsk.pointsColumns, schemeAsk.title};
        // A problem with the page ends the click before any race file is written. The window stays
        // open, so the kept rows and the ticks survive for another try.
        if (const auto problem = results::writeSchemePage(m_database, folder, level, page)) {
            ui::messages().info(QString::fromStdString(*problem));
            return;
        }
    }
    // The boxes are passed in the order 3, 1, 2 to suit the request's fields, not their numbers.
    // The kept result goes in as a pointer, null when no rows were kept; it stays valid during the
    // write because only FormClose drops it.
    const results::RaceFilesRequest files{m_database,          folder,
                                          Label12->value().toStdString(), level,
                                          ticked("CheckBox3"), ticked("CheckBox1"),
                                          ticked("CheckBox2"), keptResult ? &*keptResult : nullptr};
    // The row count is shown in Edit1 as the writer reports it.
    const auto written = results::writeRaceFiles(files, [this](std::int64_t rows) { Edit1->setText(QString::number(rows)); });
    // By now a ticked scheme page has already been written, so another click writes it again along
    // with the race files.
    if (written.problem) {
        // The boxes stay ticked, so the same files can be tried again elsewhere.
        ui::messages().info(QString::fromStdString(*written.problem));
        return;
    }
    // Closing comes last because FormClose discards the kept result and the ticks that the write
    // has just used.
    close();
}
