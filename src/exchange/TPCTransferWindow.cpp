/*
 * Collects the ticked boxes, the chosen race and a target folder into one export request, runs it
 * and shows the messages that come back. The race list reads a table that is open only while the
 * window is shown, whereas the chosen race is kept in a member and so survives closing. Boxes are
 * matched to the export by position alone, so their order has to agree wherever they are listed.
 */
#include "TPCTransferWindow.h"

#include "table_export.h"
#include "catalogue/organisation_alias.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using ui::qs;

TPCTransferWindow::TPCTransferWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("PCTransferWindow"));
    setWindowTitle(QStringLiteral("Transfer/ Export Data from Pavorin"));
    buildControls();
}

TPCTransferWindow::~TPCTransferWindow() = default;

// Position in this array is the box's index in the export request, so it must keep the order used
// in buildControls; a swap here would export the wrong register.
std::array<QCheckBox*, 7> TPCTransferWindow::boxes() const
{
    return {BasketCheckBox, MemberCheckBox, DistanceCheckBox, PointCheckBox,
            RaceCheckBox,   BirdCheckBox,   ProgramCheckBox};
}

void TPCTransferWindow::buildControls()
{
    // Holds the addresses of the member pointers, so that the loop can create each box and store
    // it in its own member. Name and caption come from the entry of exportBoxes at the same index.
    std::array<QCheckBox**, exchange::kExportBoxes> made{&BasketCheckBox, &MemberCheckBox, &DistanceCheckBox,
                                                         &PointCheckBox,  &RaceCheckBox,   &BirdCheckBox,
                                                         &ProgramCheckBox};
    auto* ticks = new QVBoxLayout;
    for (int i = 0; i < exchange::kExportBoxes; ++i) {
        const auto& box = exchange::exportBoxes[static_cast<std::size_t>(i)];
        *made[static_cast<std::size_t>(i)] = ui::named<QCheckBox>(this, box.name, QLatin1String(box.caption));
        ticks->addWidget(*made[static_cast<std::size_t>(i)]);
        // Puts the race list directly under the race box it belongs to.
        if (i == exchange::kRaceBox) {
            RaceLookup = ui::named<ui::LookupList>(this, "RaceLookup");
            RaceLookup->setMaxVisibleItems(20);
            ticks->addWidget(RaceLookup);
        }
    }
    // Stays out of boxes(), so it never reaches the request and is not cleared with the others.
    CRPUCheckBox = ui::named<QCheckBox>(this, "CRPUCheckBox", QStringLiteral("CRPU Awards"));
    CRPUCheckBox->setEnabled(false);
    ticks->addWidget(CRPUCheckBox);

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Select the Directory to Export TO"));
    std::tie(DriveComboBox1, DirectoryListBox1) = ui::driveAndFolderLists(this, "DriveComboBox1", "DirectoryListBox1");
    auto* target = new QVBoxLayout;
    target->addWidget(Label1);
    target->addWidget(DriveComboBox1);
    target->addWidget(DirectoryListBox1, 1);

    ExportButton = ui::named<QPushButton>(this, "ExportButton", QStringLiteral("Export Selected Files"));
    CloseButton = ui::named<QPushButton>(this, "CloseButton", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExportButton);
    buttons->addWidget(CloseButton);

    auto* columns = new QHBoxLayout;
    columns->addLayout(ticks);
    columns->addLayout(target, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    RaceLookup->setMoreColumns({"Flown"});
    RaceLookup->bind(&m_raceSource, "RaceName");

    // Listens to clicked, which setChecked does not emit, so clearing the boxes in FormShow or
    // after an export does not open the race list.
    connect(RaceCheckBox, &QCheckBox::clicked, this, ui::guard([this] { RaceCheckBoxClick(); }));
    connect(RaceLookup, &ui::LookupList::picked, this,
            ui::guard([this](const QString& race) { RaceLookupPicked(race); }));
    connect(ExportButton, &QPushButton::clicked, this, ui::guard([this] { ExportButtonClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TPCTransferWindow::FormShow()
{
    store::openBound(m_races, catalogue::organisationAlias, "RaceMap1");
    m_raceSource.refresh();
    // Comes after the refresh, so that the list already has its rows when the earlier choice is
    // looked up.
    RaceLookup->setKey(qs(m_chosenRace));
    // "List of Program Races" keeps its tick from the last showing.
    for (QCheckBox* box : boxes())
        if (box != ProgramCheckBox)
            box->setChecked(false);
    ui::showBaseDrives(DriveComboBox1, DirectoryListBox1);
}

void TPCTransferWindow::FormClose()
{
    store::closeAndUnbind(m_races);
}

void TPCTransferWindow::RaceCheckBoxClick()
{
    RaceLookup->setFocus();
    RaceLookup->showPopup();
}

// Kept apart from the list, whose table is closed between showings; FormShow selects the race
// again from this copy.
void TPCTransferWindow::RaceLookupPicked(const QString& race) { m_chosenRace = race.toStdString(); }

void TPCTransferWindow::ExportButtonClick()
{
    exchange::ExportRequest request;
    const auto ticks = boxes();
    for (std::size_t i = 0; i < ticks.size(); ++i)
        request.ticked[i] = ticks[i]->isChecked();
    // Passed on whether or not the race box is ticked, and empty until a race has been picked.
    request.race = m_chosenRace;
    request.sourceFolder = ui::shared().organisationFolder;
    request.targetFolder = DirectoryListBox1->folder().toStdString();

    exchange::ExportOutcome outcome;
    {
        // The inner block ends the busy cursor before any message appears, so the user does not
        // answer a message under it.
        ui::SavedCursor busy;
        outcome = exchange::exportTables(request);
    }
    for (const std::string& message : outcome.messages)
        ui::messages().info(qs(message));
    // Clears all seven boxes, the program list included, but only after a completed export;
    // otherwise the ticks stay, and the user can try again with the same selection.
    if (outcome.completed)
        for (QCheckBox* box : ticks)
            box->setChecked(false);
}
