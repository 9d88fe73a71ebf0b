/*
 * Lists the table files of the open organisation's folder, hands the picked one to
 * app::repairTable and tells the outcome in message boxes. The list is filled again at each
 * showing and after each repair, and a repair starts only while the listed folder is still the one
 * the organisation's alias names. The repair gets a callback to the creation pass of
 * TFilesRegister, which filesRegister() supplies from the window registry or from a private
 * instance. outcomeMessages() turns an outcome into texts without touching the window.
 */
#include "TCorruptWindow.h"

#include "TFilesRegister.h"
#include "organisation/organisation_opening.h"
#include "catalogue/organisation_alias.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "store/engine.h"
#include "table_repair.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The constructor puts the folder of the saved copies in place of %1. QString::arg fills the
// lowest numbered marker, so any other percent sign followed by a digit would be taken for a
// marker too.
const char* const repairHelp =
    "How to use this Function\n\n"
    "Use this function when you get the error message: Corrupt Index, or any other message that a table "
    "cannot be read. Note the name of the table the message gives, then pick its file in the list: the "
    "list shows the files of the organisation that is open, in its folder under the level folder of the "
    "program's folder.\n\n"
    "What the program does is to copy the database file to another folder (%1) as a saved copy, "
    "delete the damaged file, make the table again, empty, as the program makes it when an organisation is "
    "opened, and read every row of the saved copy back into it. When every row is back the saved copy is "
    "deleted. Should some rows not come back, the message says how many did and where the saved copy is "
    "kept; should none come back, the table is left as it was.\n\n"
    "Leave the program and start it again before you use this option, and use it first, so that the file "
    "to be corrected is not in use.";

}

TCorruptWindow::TCorruptWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CorruptWindow"));
    setWindowTitle(QStringLiteral("CorruptWindow"));

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Correct Currupt Indexes"));
    ui::setTitleFont(*Label1);
    Label2 = ui::named<QLabel>(this, "Label2");
    // No folder is set here: the list gets it from listOrganisationFolder() when the window is
    // shown.
    FileListBox1 = ui::named<ui::FileList>(this, "FileListBox1");
    FileListBox1->setMask(QStringLiteral("*.DB"));
    BitBtn2 = ui::named<QPushButton>(this, "BitBtn2", QStringLiteral("Correct Selected File"));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Close"));
    Memo1 = ui::helpMemo(this, QString::fromUtf8(repairHelp).arg(QString::fromUtf8(platform::repairsFolderPath)));

    auto* left = new QVBoxLayout;
    left->addWidget(Label2);
    left->addWidget(FileListBox1);
    left->addWidget(BitBtn2);
    left->addWidget(BitBtn1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(Memo1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(columns);

    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
}

// Defined here, where TFilesRegister is a complete type: the header only declares that class, and
// the unique_ptr member cannot delete an incomplete one.
TCorruptWindow::~TCorruptWindow() = default;

// Runs for a window restored by the desktop as well as for a new showing, which only lists the
// folder again.
void TCorruptWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TCorruptWindow::FormShow() { listOrganisationFolder(); }

// The caption and the list take the same folder value, so the path shown is the one the files come
// from. BitBtn2Click later compares the list's folder with the alias.
void TCorruptWindow::listOrganisationFolder()
{
    const QString folder = QString::fromStdString(ui::shared().organisationFolder);
    Label2->setText(folder);
    FileListBox1->setFolder(folder);
}

void TCorruptWindow::BitBtn2Click()
{
    auto& shared = ui::shared();
    // The list must still show the folder the alias names: another organisation
    // may have been opened since, or none may be open any more.
    if (shared.organisationFolder.empty() || !store::engine().hasAlias(catalogue::organisationAlias)
        || store::engine().aliasFolder(catalogue::organisationAlias) != FileListBox1->folder().toStdString()) {
        // The picked name belongs to a folder that is no longer the open one, so nothing is
        // repaired. The list moves to the present folder, and the user has to pick again from
        // there.
        ui::messages().info(QStringLiteral("Path not found - Exit and re-enter"));
        listOrganisationFolder();
        return;
    }
    // Without a known level the place is given as Club. The creation pass in the callback has no
    // such fallback: TFilesRegister::FormClick throws when the level is unknown.
    const ui::LevelInfo* level = shared.level();
    const app::RepairPlace place{catalogue::organisationAlias, level ? level->level : race::Level::Club,
                                 platform::sharedFolder(shared.baseFolder)};
    // The register is looked up inside the callback, so a private one is made only if the repair
    // gets as far as calling it.
    const app::RepairOutcome outcome =
        app::repairTable(place, FileListBox1->fileName().toStdString(), [this] { filesRegister().FormClick(); });
    for (const QString& text : outcomeMessages(outcome))
        ui::messages().info(text);
    listOrganisationFolder();
}

QStringList TCorruptWindow::outcomeMessages(const app::RepairOutcome& outcome)
{
    using Status = app::RepairOutcome::Status;
    const QString path = QString::fromStdString(outcome.path);
    const QString error = QString::fromStdString(outcome.error);
    QStringList earlier;
    // Texts about unfinished repairs come before the result of this one, in every status except
    // CannotCreate, which returns its own text alone.
    for (const auto& unfinished : outcome.unfinished)
        earlier << QString::fromStdString(app::unfinishedRepairText(unfinished));
    switch (outcome.status) {
    case Status::Unfinished:
        return earlier;
    case Status::CannotOpen:
        return earlier << QStringLiteral("Cannot open file %1").arg(path);
    case Status::CannotCreate:
        return {QStringLiteral("Cannot create file %1").arg(path)};
    case Status::CopyFailed:
        return earlier << error;
    // The plus signs bind before the stream operator, so the error, a blank line and the place of
    // the saved copy form one box, not three. The ending depends on putBack: either the table's
    // file is back as it was, or the sentence just stops.
    case Status::Failed: {
        const QString where = QStringLiteral("The table %1 was not restored. Its saved copy is kept as %2")
                                  .arg(QString::fromStdString(outcome.table), path);
        const QString back = outcome.putBack
            ? QStringLiteral(", and the table's file is back as it was before the repair.")
            : QStringLiteral(".");
        return earlier << error + QStringLiteral("\n\n") + where + back;
    }
    case Status::Corrected:
        break;
    }
    QStringList texts = earlier;
    if (outcome.kind == app::RepairKind::Scratch)
        texts << QStringLiteral("File is a Temporary File. It should have corrected itself now. If not Exit "
                                "Program and return and it will be corrected");
    // The number of missing rows can be told only when the copy's row count is known and larger
    // than the rows read: with 120 held and 117 read, the text says 117 were read back and 3 could
    // not be. A kept copy with an unknown count, or one not above the rows read, gets the text
    // below instead. A copy that was not kept gets neither.
    if (outcome.copyKept && outcome.rowsHeld && *outcome.rowsHeld > outcome.rowsRead)
        texts << QStringLiteral("%1 rows of the saved copy were read back and %2 could not be read. It is kept as %3")
                     .arg(outcome.rowsRead)
                     .arg(*outcome.rowsHeld - outcome.rowsRead)
                     .arg(path);
    else if (outcome.copyKept)
        texts << QStringLiteral("%1 rows of the saved copy were read back, but whether they are all the rows it "
                                "holds cannot be told. It is kept as %2")
                     .arg(outcome.rowsRead)
                     .arg(path);
    // Closes each Corrected outcome, also one in which rows were lost, so the texts before it are
    // where the user learns of the loss.
    texts << QStringLiteral("Corrupt file corrected");
    return texts;
}

void TCorruptWindow::BitBtn1Click() { close(); }

// The registry's instance is preferred. Failing that, one is made on first need and kept in
// m_ownRegister for later repairs; the window owns that one, and callers only borrow the
// reference.
TFilesRegister& TCorruptWindow::filesRegister()
{
    if (auto* shared = ui::persistent<TFilesRegister>())
        return *shared;
    if (!m_ownRegister)
        m_ownRegister = std::make_unique<TFilesRegister>();
    return *m_ownRegister;
}
