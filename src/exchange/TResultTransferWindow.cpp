/*
 * Lets the user build a list of race and register files in FileListBox and send it either to a
 * disk or to the mail program. Clicks in RaceGrid and ticks in the five boxes add entries, and a
 * click on an entry takes it out. The address and drive edits are bound to the FixList row, so
 * both kinds of destination start with postFixList() and then read their values from the table,
 * not from the edits. FormShow() must have opened the two tables before a handler runs, and
 * FormClose() lets them go. The copying and mailing are done by the exchange functions, whose
 * outcome decides what is cleared here.
 */
#include "TResultTransferWindow.h"

#include "floppy_transfer.h"
#include "mail_handoff.h"
#include "race_file_entry.h"
#include "staging.h"
#include "transfer_boxes.h"
#include "catalogue/organisation_alias.h"
#include "platform/path_walk.h"
#include "platform/program_launcher.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_edit.h"
#include "ui/data_grid.h"
#include "ui/edit_width.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ui::qs;

TResultTransferWindow::TResultTransferWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("ResultTransferWindow"));
    setWindowTitle(QStringLiteral("Transfer of Racing Results"));
    buildControls();
}

TResultTransferWindow::~TResultTransferWindow() = default;

// The order must match exchange::addBoxes, because AddBoxClick() uses a box's place in this array
// to find its file name there.
std::array<QCheckBox*, 5> TResultTransferWindow::addBoxes() const
{
    return {MemberCheckBox, DistanceCheckBox, PointCheckBox, ProgramCheckBox, BirdCheckBox};
}

std::array<QPushButton*, 6> TResultTransferWindow::mailButtons() const
{
    return {ClubMailButton, DivMailButton, FedMailButton, CombMailButton, NationalMailButton, CRPUMailButton};
}

void TResultTransferWindow::buildFixListEdits(QGridLayout* grid)
{
    // Edit and label are pointers to the member pointers, so that the loop below can store each
    // widget it makes in its member.
    struct Edit { ui::DataEdit** edit; QLabel** label; const char* name; const char* labelName; const char* caption;
                  const char* field; int length; };
    const Edit edits[] = {
        {&StiffyEdit, &StiffyLabel, "StiffyEdit", "StiffyLabel", "STIFFY/FLOPPY disk drive ", "StiffyDrive", 1},
        {&ClubEMailEdit, &ClubEMailLabel, "ClubEMailEdit", "ClubEMailLabel", "E - Mail for CLUB", "ClubEMail", 30},
        {&DivEMailEdit, &DivEMailLabel, "DivEMailEdit", "DivEMailLabel", "E - Mail for DIV/SECTION", "DivEMail", 30},
        {&FedEMailEdit, &FedEMailLabel, "FedEMailEdit", "FedEMailLabel", "E - Mail for FED/UNION", "FedEMail", 30},
        {&CombEMailEdit, &CombEMailLabel, "CombEMailEdit", "CombEMailLabel", "E - Mail for COMBINE", "CombEMail", 30},
        {&SelfEMailEdit, &SelfEMailLabel, "SelfEMailEdit", "SelfEMailLabel", "Your EMail Address", "SelfEMail", 30},
    };
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("1.  Ensure that the following detail is correct"));
    grid->addWidget(Label1, 0, 0, 1, 3);
    // Row 0 holds the heading, so the edits take rows 1 to 6 in table order. StiffyHint goes into
    // row 1 beside StiffyEdit and RaceGrid spans rows 1 to 6, so adding or moving an entry in the
    // table means adjusting those positions too.
    int row = 1;
    for (const Edit& e : edits) {
        *e.label = ui::named<QLabel>(this, e.labelName, QLatin1String(e.caption));
        *e.edit = ui::named<ui::DataEdit>(this, e.name);
        (*e.edit)->setMaxLength(e.length);
        (*e.edit)->bind(&m_fixSource, e.field);
        grid->addWidget(*e.label, row, 0);
        grid->addWidget(*e.edit, row++, 1);
    }
    // Wide enough for an address of the length clubs use, shown whole.
    for (ui::DataEdit* mail : {ClubEMailEdit, DivEMailEdit, FedEMailEdit, CombEMailEdit, SelfEMailEdit})
        ui::widenToShow(*mail, QStringLiteral("pretorianorth.club@gmail.com"));
    StiffyHint = ui::named<QLabel>(this, "StiffyHint", QStringLiteral("Letter Only"));
    grid->addWidget(StiffyHint, 1, 2);
}

void TResultTransferWindow::buildListArea(QGridLayout* grid)
{
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("2.  Select the Races to Transfer"));
    RaceGrid = ui::named<ui::DataGrid>(this, "RaceGrid");
    RaceGrid->bind(&m_raceSource, {{"RaceName", {}}});
    auto* ticks = new QVBoxLayout;
    // These run in the order of exchange::addBoxes, as box i takes its name and caption from entry
    // i. They must also agree with addBoxes(), or a tick would add another box's file.
    std::array<QCheckBox**, 5> made{&MemberCheckBox, &DistanceCheckBox, &PointCheckBox, &ProgramCheckBox,
                                    &BirdCheckBox};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const exchange::AddBox& box = exchange::addBoxes[i];
        QCheckBox* madeBox = ui::named<QCheckBox>(this, box.name, QLatin1String(box.caption));
        *made[i] = madeBox;
        ticks->addWidget(madeBox);
        // The clicked signal comes from the user's own click and not from setChecked(), so
        // untickAddBoxes() can clear the boxes without running AddBoxClick().
        connect(madeBox, &QCheckBox::clicked, this,
                ui::guard([this, madeBox](bool ticked) { AddBoxClick(madeBox, ticked); }));
    }
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("Races/Files selected to be transfered"));
    FileListBox = ui::named<QListWidget>(this, "FileListBox");
    Label4 = ui::named<QLabel>(this, "Label4", QStringLiteral("Click on File to remove from List"));
    auto* list = new QVBoxLayout;
    list->addWidget(Label3);
    list->addWidget(FileListBox, 1);
    list->addWidget(Label4);

    grid->addWidget(Label2, 0, 3);
    // Six rows high, to stand beside the six edits in rows 1 to 6.
    grid->addWidget(RaceGrid, 1, 3, 6, 1);
    grid->addLayout(ticks, 7, 0, 1, 3);
    grid->addLayout(list, 7, 3);

    connect(RaceGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { RaceGridClick(); }));
    connect(FileListBox, &QListWidget::itemClicked, this,
            ui::guard([this](QListWidgetItem* item) { FileListBoxClick(item); }));
}

void TResultTransferWindow::buildDestinations(QGridLayout* grid)
{
    Label5 = ui::named<QLabel>(this, "Label5", QStringLiteral("3.  Select Where to send Results to"));
    // The place in this array is the index handed to MailButtonClick(), so it has to follow the
    // order of exchange::mailButtons.
    std::array<QPushButton**, 6> made{&ClubMailButton, &DivMailButton,      &FedMailButton,
                                      &CombMailButton, &NationalMailButton, &CRPUMailButton};
    auto* buttons = new QGridLayout;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const exchange::MailButton& b = exchange::mailButtons[i];
        *made[i] = ui::named<QPushButton>(this, b.name, QLatin1String(b.caption));
        // Two buttons to a row: button 3 lands in row 1, column 1, and the six fill rows 0 to 2.
        // The floppy button then takes row 3 across both columns.
        buttons->addWidget(*made[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
        // The index is captured by value, since i has moved on by the time the button is clicked.
        connect(*made[i], &QPushButton::clicked, this, ui::guard([this, i] { MailButtonClick(i); }));
    }
    StiffyButton = ui::named<QPushButton>(this, "StiffyButton", QStringLiteral("Transfer to STIFFY/FLOPPY"));
    buttons->addWidget(StiffyButton, 3, 0, 1, 2);
    Label6 = ui::named<QLabel>(this, "Label6", QStringLiteral("Before you send the E-Mail from Outlook Express you MUST"));
    Label7 = ui::named<QLabel>(this, "Label7", QStringLiteral("yourself Insert and attach the files in C:\\APavorin!"));
    CloseButton = ui::named<QPushButton>(this, "CloseButton", QStringLiteral("Close"));

    grid->addWidget(Label5, 8, 0, 1, 4);
    grid->addLayout(buttons, 9, 0, 1, 4);
    grid->addWidget(Label6, 10, 0, 1, 4);
    grid->addWidget(Label7, 11, 0, 1, 4);
    grid->addWidget(CloseButton, 12, 3);

    connect(StiffyButton, &QPushButton::clicked, this, ui::guard([this] { StiffyButtonClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TResultTransferWindow::buildControls()
{
    auto* grid = new QGridLayout(this);
    buildFixListEdits(grid);
    buildListArea(grid);
    buildDestinations(grid);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);   // Enter in an address box must not send a mail
    ui::installAquaFocus({StiffyEdit, ClubEMailEdit, DivEMailEdit, FedEMailEdit});
}

std::string TResultTransferWindow::sourceFolder() const { return ui::shared().organisationFolder; }

void TResultTransferWindow::FormShow()
{
    store::openBound(m_races, catalogue::organisationAlias, "RaceMap1");
    store::openBound(m_fixList, catalogue::organisationAlias, "FixList");
    m_fixList.first();
    // The edits need a row to write into. An empty FixList is given one blank row here, posted at
    // once and made current.
    if (!m_fixList.hasRow()) {
        m_fixList.append();
        m_fixList.post();
        m_fixList.first();
    }
    // The grid and the edits are told to show the newly opened tables, after the blank row has
    // been added if one was needed.
    m_raceSource.refresh();
    m_fixSource.refresh();
    FileListBox->clear();
    // Through the walk: nothing is made through a link someone else could have laid.
    platform::makeFoldersWalked(exchange::stagingFolder(ui::shared().baseFolder));
}

void TResultTransferWindow::FormClose()
{
    store::closeAndUnbind(m_races);
    store::closeAndUnbind(m_fixList);
}

std::vector<std::string> TResultTransferWindow::transferList() const
{
    std::vector<std::string> files;
    for (int i = 0; i < FileListBox->count(); ++i)
        files.push_back(FileListBox->item(i)->text().toStdString());
    return files;
}

void TResultTransferWindow::RaceGridClick()
{
    // With an empty race list there is no current row to take a name from.
    if (!m_races.hasRow())
        return;
    // The result holds either the file entry to list or a refusal with its reason. A refused race
    // is explained to the user and leaves the list as it was.
    auto entry = exchange::raceFileEntry(m_races.asString("RaceName"));
    if (auto* refused = std::get_if<exchange::RefusedRace>(&entry)) {
        ui::messages().info(qs(refused->message));
        return;
    }
    FileListBox->addItem(qs(std::get<std::string>(entry)));
}

void TResultTransferWindow::AddBoxClick(QCheckBox* box, bool ticked)
{
    // Clearing a tick does not take the file off the list again; that is done by clicking the
    // entry in FileListBox.
    if (!ticked)
        return;
    const auto boxes = addBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] == box)
            FileListBox->addItem(QLatin1String(exchange::addBoxes[i].file));
}

void TResultTransferWindow::FileListBoxClick(QListWidgetItem* item)
{
    // takeItem() detaches the item and passes its ownership to the caller, so it has to be deleted
    // here. Just deleting the result also copes with a null one.
    delete FileListBox->takeItem(FileListBox->row(item));
}

bool TResultTransferWindow::postFixList()
{
    for (ui::DataEdit* edit : {StiffyEdit, ClubEMailEdit, DivEMailEdit, FedEMailEdit, CombEMailEdit, SelfEMailEdit}) {
        // The text on screen goes into the row first, as the callers read the drive and addresses
        // from the table. The first refusal stops the loop with the focus in that edit; texts from
        // edits before it are then in the row but not yet posted.
        edit->writeBack();
        if (edit->refused()) {
            edit->setFocus();
            return false;
        }
    }
    // Post only when the row is being edited or inserted. If nothing was changed there is nothing
    // to post, and that still counts as success.
    if (m_fixList.state() == store::Table::State::Edit || m_fixList.state() == store::Table::State::Insert)
        m_fixList.post();
    return true;
}

void TResultTransferWindow::untickAddBoxes()
{
    for (QCheckBox* box : addBoxes())
        box->setChecked(false);
}

// Sends the list to one receiving level. The request is put together after the post, so that it
// carries the addresses as now shown, and holds the list as it stood at the click.
void TResultTransferWindow::MailButtonClick(std::size_t button)
{
    if (!postFixList())
        return;
    const exchange::MailButton& mail = exchange::mailButtons[button];
    // A button whose addressField is null has no address kept in FixList, and an empty text is
    // passed in its place.
    const exchange::HandOff request{mail,
                                    mail.addressField ? m_fixList.asString(mail.addressField) : std::string(),
                                    m_fixList.asString("OrgName"),
                                    transferList(),
                                    sourceFolder(),
                                    exchange::stagingFolder(ui::shared().baseFolder)};
    const exchange::HandOffOutcome outcome =
        ui::whileBusy([&] { return exchange::handOff(request, platform::launcher()); });
    // Just the opened mail clears the list and the ticks. After the other results the selection
    // stays, so the user can put the trouble right and click again.
    switch (outcome.result) {
    case exchange::HandOffResult::AddressMissing:
    case exchange::HandOffResult::AddressRefused:
        ui::messages().info(qs(outcome.message));
        // The edit is looked up by its object name, and findChild() gives null when no widget
        // bears it; the focus then stays where it is.
        if (auto* box = findChild<QWidget*>(QLatin1String(mail.addressBox)))
            box->setFocus();
        return;
    case exchange::HandOffResult::NotStaged:
    case exchange::HandOffResult::NotOpened:
        ui::messages().info(qs(outcome.message));
        return;
    case exchange::HandOffResult::Opened:
        FileListBox->clear();
        untickAddBoxes();
        return;
    }
}

void TResultTransferWindow::StiffyButtonClick()
{
    if (!postFixList())
        return;
    // Declared outside the block so that it outlives the busy cursor, which is gone before the
    // message box comes up.
    exchange::FloppyOutcome outcome;
    {
        ui::SavedCursor busy;
        outcome = exchange::transferToFloppy(m_fixList.asString("StiffyDrive"), ui::shared().baseFolder,
                                             sourceFolder(), transferList());
    }
    ui::messages().info(qs(outcome.message));
    // A failed transfer leaves the ticks alone. A finished one clears them but keeps the file
    // list, unlike an opened mail, and then brings this window back to the front.
    if (!outcome.done)
        return;
    untickAddBoxes();
    raise();
    activateWindow();
}
