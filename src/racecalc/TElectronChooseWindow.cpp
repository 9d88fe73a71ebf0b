/*
 * Builds a dialog whose buttons end in a recorded answer, and lends the clock data window a parent
 * while the dialog is up. FormShow clears the last answer and resets the fields; the import and
 * exit buttons go through choose, which stores the answer and accepts the dialog. BitBtn1 gives no
 * answer: it makes the registry's clock window a child of this dialog and remembers it in
 * m_clockWindow, so that FormClose can hand it back.
 */
#include "TElectronChooseWindow.h"

#include "clocks/TTipesTLoadWindow.h"
#include "clocks/clock_window_panels.h"
#include "clocks/window_controls.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using clocks::makeButton;
using clocks::makeLabel;
using racecalc::ClockImportMode;

TElectronChooseWindow::TElectronChooseWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("ElectronChooseWindow"));
    setWindowTitle(QStringLiteral("Electronic Clocks Option"));

    auto* layout = new QVBoxLayout(this);
    ui::addNumberedLabels(this, *layout,
                          {QStringLiteral("This provides for  the download of Race data from the Clocks to the"),
                           QStringLiteral("PC for importing via option 2 or 3")});
    BitBtn1 = makeButton(this, "BitBtn1", "1.  Download Clocks to PC");
    layout->addWidget(BitBtn1);
    // Numbering goes on at 3 because the two lines above took Label1 and Label2; these become
    // Label3 and Label4, and the variation caption below is Label5.
    ui::addNumberedLabels(this, *layout,
                          {QStringLiteral("Once the data from the clocks were downloaded, options 2 and 3 "),
                           QStringLiteral("imports the data into the Race Result")},
                          3);
    BitBtn2 = makeButton(this, "BitBtn2", "2.  Import Data into Race Result from  OTHER SOURCE");
    BitBtn3 = makeButton(this, "BitBtn3", "3.  Import Data into Race result from HARD DRIVE");
    layout->addWidget(BitBtn2);
    layout->addWidget(BitBtn3);

    auto* variation = new QHBoxLayout;
    auto* caption = ui::named<QLabel>(this, "Label5", QStringLiteral("Enter Clock Variation to use on All Clocks"));
    Edit1 = ui::named<QLineEdit>(this, "Edit1");
    Edit1->setMaximumWidth(60);
    ui::setAlwaysAqua(Edit1);   // the one field of the dialog
    variation->addWidget(caption);
    variation->addWidget(Edit1);
    variation->addStretch();
    layout->addLayout(variation);

    Panel1 = clocks::makePanel(this, "Panel1", QRect());
    auto* other = new QVBoxLayout(Panel1);
    other->addWidget(makeLabel(Panel1, QStringLiteral("Select Other Source"), true));
    std::tie(DriveComboBox1, DirectoryListBox1) =
        ui::driveAndFolderLists(Panel1, "DriveComboBox1", "DirectoryListBox1");
    BitBtn5 = makeButton(Panel1, "BitBtn5", "O K");
    other->addWidget(DriveComboBox1);
    other->addWidget(DirectoryListBox1, 1);
    other->addWidget(BitBtn5);
    layout->addWidget(Panel1, 1);

    BitBtn4 = makeButton(this, "BitBtn4", "Do not Import Data - Exit");
    layout->addWidget(BitBtn4);
    resize(520, 520);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, ui::guard([this] { BitBtn5Click(); }));
}

// A QWidget deletes its children when destroyed, so a clock window still parented here has to be
// detached first. m_clockWindow is a QPointer and reads null if that window has already gone.
TElectronChooseWindow::~TElectronChooseWindow()
{
    // Never take the clock data window down with the dialog: the registry owns it.
    if (m_clockWindow && m_clockWindow->parentWidget() == this)
        m_clockWindow->setParent(nullptr, m_clockWindow->windowFlags());
}

void TElectronChooseWindow::FormShow()
{
    // Without this reset, closing the dialog by its frame would leave the previous showing's
    // answer for the caller to read.
    m_choice.reset();
    Edit1->setText(QStringLiteral("0"));
    ui::showBaseDrives(DriveComboBox1, DirectoryListBox1);
    clocks::back(Panel1);
}

void TElectronChooseWindow::FormClose() { giveBackClockWindow(); }

void TElectronChooseWindow::BitBtn1Click()
{
    auto* clocks = ui::persistent<TTipesTLoadWindow>();
    if (!clocks)
        return;
    // A window of the modal dialog's own takes input while the dialog is up.
    if (clocks->parentWidget() != this) {
        // Visibility is read first because setParent hides a widget; a window that was on screen
        // has to be shown again afterwards.
        const bool shown = clocks->isVisible();
        // Passing the present flags keeps it a separate window; setParent with a parent alone
        // would clear them and embed it in the dialog.
        clocks->setParent(this, clocks->windowFlags());
        m_clockWindow = clocks;
        if (shown)
            clocks->show();
    }
    ui::bringForward(clocks);
}

void TElectronChooseWindow::BitBtn2Click() { clocks::front(Panel1); }

void TElectronChooseWindow::BitBtn3Click() { choose(ClockImportMode::OwnFolder); }

void TElectronChooseWindow::BitBtn4Click() { choose(ClockImportMode::Manual); }

void TElectronChooseWindow::BitBtn5Click()
{
    // Only this answer carries a folder; the other two leave it empty.
    const QString folder = DirectoryListBox1->folder();
    clocks::back(Panel1);
    choose(ClockImportMode::OtherFolder, folder);
}

void TElectronChooseWindow::choose(ClockImportMode mode, const QString& folder)
{
    // The variation is passed on as typed, without a check here. Pressing BitBtn3 straight after
    // opening gives OwnFolder, an empty folder and "0".
    m_choice = Choice{mode, folder, Edit1->text()};
    accept();
}

void TElectronChooseWindow::giveBackClockWindow()
{
    // Does nothing if the window was never borrowed, has been destroyed, or has since been given
    // another parent, so repeated calls do no harm.
    if (!m_clockWindow || m_clockWindow->parentWidget() != this)
        return;
    const bool shown = m_clockWindow->isVisible();
    m_clockWindow->setParent(nullptr, m_clockWindow->windowFlags());
    if (shown)
        m_clockWindow->show();
}
