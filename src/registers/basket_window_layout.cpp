// The controls of the basketing window laid out panel by panel, each control
// under its given name. Only building: the window's file holds its behaviour.
#include "TBBasketWindow.h"

#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using registers::plainButton;

// The label belongs to the panel passed as parent, which deletes it. Callers keep no pointer to
// it, so this suits fixed texts only; a label whose text changes later needs a member of its own.
QLabel* caption(QWidget* parent, const QString& text, bool title = false)
{
    auto* label = new QLabel(text, parent);
    if (title)
        ui::setTitleFont(*label, 1.2);
    return label;
}

}

// As in the other builders, the controls are stored in the window's members and the finished frame
// is returned for the caller to place. The layout is created on the panel, so Qt installs it there
// and the panel owns it.
QFrame* TBBasketWindow::buildRacePanel()
{
    RacePanel = registers::colouredPanel(this, "RacePanel");
    auto* layout = new QVBoxLayout(RacePanel);
    DBGrid3 = ui::named<ui::DataGrid>(RacePanel, "DBGrid3");
    DBGrid3->bind(m_raceSource, {{"RaceName", {}}});
    NewRaceAddBitBtn = plainButton(RacePanel, "NewRaceAddBitBtn", QStringLiteral("Add New Race to List"));
    layout->addWidget(caption(RacePanel, QStringLiteral("Select Race"), true));
    // The stretch of 1 gives the grid all the spare height, while the caption and the button keep
    // their own.
    layout->addWidget(DBGrid3, 1);
    layout->addWidget(NewRaceAddBitBtn);
    return RacePanel;
}

// Shows the same two columns as the short list panel but from m_memberSource, so the two grids
// keep separate rows and cursors.
QFrame* TBBasketWindow::buildMembersPanel()
{
    MembersPanel = registers::colouredPanel(this, "MembersPanel");
    auto* layout = new QVBoxLayout(MembersPanel);
    MemberDBGrid = ui::named<ui::DataGrid>(MembersPanel, "MemberDBGrid");
    MemberDBGrid->bind(m_memberSource, {{"MemNo", {}}, {"MemberName", {}}});
    layout->addWidget(caption(MembersPanel, QStringLiteral("Select Members Short List"), true));
    layout->addWidget(MemberDBGrid, 1);
    return MembersPanel;
}

QFrame* TBBasketWindow::buildShortListPanel()
{
    ShortListPanel = registers::colouredPanel(this, "ShortListPanel");
    auto* layout = new QVBoxLayout(ShortListPanel);
    ShortDBGrid = ui::named<ui::DataGrid>(ShortListPanel, "ShortDBGrid");
    ShortDBGrid->bind(m_shortSource, {{"MemNo", {}}, {"MemberName", {}}});
    UseBitBtn = plainButton(ShortListPanel, "UseBitBtn", QStringLiteral("Use"));
    DeleteBitBtn = plainButton(ShortListPanel, "DeleteBitBtn", QStringLiteral("Delete"));
    // This inner layout has no parent until addLayout hands it to the panel's layout below. The
    // buttons are already children of the panel, so they need no reparenting.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(UseBitBtn);
    buttons->addWidget(DeleteBitBtn);
    layout->addWidget(caption(ShortListPanel, QStringLiteral("Selected Members Short List"), true));
    layout->addWidget(ShortDBGrid, 1);
    layout->addLayout(buttons);
    return ShortListPanel;
}

// A grid of two columns, captions at the left and fields at the right; the heading and Label21
// span both. The controls are created in the order ring, rubber band, Accept, which is also the
// order Qt's Tab key follows by default.
QFrame* TBBasketWindow::buildEntryPanel()
{
    EntryPanel = registers::colouredPanel(this, "EntryPanel");
    auto* layout = new QGridLayout(EntryPanel);
    RingNoEdit = ui::named<QLineEdit>(EntryPanel, "RingNoEdit");
    RubberEdit = ui::named<QLineEdit>(EntryPanel, "RubberEdit");
    // The widths of `RingNo` and `RaceBandNo`.
    RingNoEdit->setMaxLength(8);
    // QLineEdit cuts off whatever goes past its limit, so text() of either field holds at most
    // eight characters. The limits must change together with the table fields they stand for.
    RubberEdit->setMaxLength(8);
    AcceptBitBtn = plainButton(EntryPanel, "AcceptBitBtn", QStringLiteral("Accept Detail"));
    Label21 = ui::named<QLabel>(EntryPanel, "Label21");
    layout->addWidget(caption(EntryPanel, QStringLiteral("Enter Basketing Detail"), true), 0, 0, 1, 2);
    layout->addWidget(caption(EntryPanel, QStringLiteral("Enter RingNo/BandNo")), 1, 0);
    layout->addWidget(RingNoEdit, 1, 1);
    layout->addWidget(caption(EntryPanel, QStringLiteral("Race Rubber Band No")), 2, 0);
    layout->addWidget(RubberEdit, 2, 1);
    layout->addWidget(AcceptBitBtn, 3, 1);
    // Label21 is given no text here, so its own size would say nothing about the space its prompt
    // needs. The prompt is passed instead, to keep the layout steady.
    registers::keepRoomFor(*Label21, nominatePrompt);
    layout->addWidget(Label21, 4, 0, 1, 2);
    return EntryPanel;
}

// The two captions are one sentence split over two lines and have to stay next to each other in
// this order. The grid lists letters, year, sex and colour beside the ring number, so that birds
// sharing a number can be told apart.
QFrame* TBBasketWindow::buildBirdsPanel()
{
    BirdsPanel = registers::colouredPanel(this, "BirdsPanel");
    auto* layout = new QVBoxLayout(BirdsPanel);
    BirdRegDBGrid = ui::named<ui::DataGrid>(BirdsPanel, "BirdRegDBGrid");
    BirdRegDBGrid->bind(m_birdSource, {{"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"Sex", {}}, {"Colour", {}}});
    layout->addWidget(caption(BirdsPanel, QStringLiteral("Should bird not be the correct one on Number only")));
    layout->addWidget(caption(BirdsPanel, QStringLiteral("make final selection here before clicking Accept")));
    layout->addWidget(BirdRegDBGrid, 1);
    return BirdsPanel;
}

QFrame* TBBasketWindow::buildBasketedPanel()
{
    BasketedPanel = registers::colouredPanel(this, "BasketedPanel");
    auto* layout = new QVBoxLayout(BasketedPanel);
    BasketedNameLabel = ui::named<QLabel>(BasketedPanel, "BasketedNameLabel");
    BasketedCountLabel = ui::named<QLabel>(BasketedPanel, "BasketedCountLabel");
    // Room is measured from the MemberName field of the members table rather than from a present
    // name, because the label's text depends on the member.
    registers::keepRoomFor(*BasketedNameLabel, registers::widestValue(registers::membersTable, "MemberName"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(caption(BasketedPanel, QStringLiteral("Birds Basketed for"), true));
    heading->addWidget(BasketedNameLabel);
    heading->addWidget(BasketedCountLabel);
    // The stretch after the last label takes the spare width, so the heading, name and count stay
    // together at the left.
    heading->addStretch();
    BasketDBGrid = ui::named<ui::DataGrid>(BasketedPanel, "BasketDBGrid");
    // Only RaceBandNo is given a heading of its own; the other columns pass an empty one. The
    // seven Nom columns are the fields that nominations overwrite and pool entries extend, one for
    // each level.
    BasketDBGrid->bind(m_basketSource, {{"RingNo", {}},
                                        {"RaceBandNo", QStringLiteral("RubberBand")},
                                        {"BasketNo", {}},
                                        {"ClubNom", {}},
                                        {"DivNom", {}},
                                        {"FedNom", {}},
                                        {"CombNom", {}},
                                        {"StateNom", {}},
                                        {"NationalNom", {}},
                                        {"WorldNom", {}}});
    // The names BitBtn3 and BitBtn4 tell nothing of their use: the first clears the file, the
    // second deletes the selected bird. Check the caption before connecting either of them.
    BitBtn3 = plainButton(BasketedPanel, "BitBtn3", QStringLiteral("Clear File"));
    BitBtn4 = plainButton(BasketedPanel, "BitBtn4", QStringLiteral("Delete Selected Bird"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    buttons->addStretch();
    layout->addLayout(heading);
    layout->addWidget(BasketDBGrid, 1);
    layout->addLayout(buttons);
    return BasketedPanel;
}

QFrame* TBBasketWindow::buildNominationsPanel()
{
    NominationsPanel = registers::colouredPanel(this, "NominationsPanel");
    auto* layout = new QGridLayout(NominationsPanel);
    NominationNameEdit = ui::named<QLineEdit>(NominationsPanel, "NominationNameEdit");
    NominationTypeDBLookupComboBox = ui::named<ui::LookupList>(NominationsPanel, "NominationTypeDBLookupComboBox");
    NominationTypeDBLookupComboBox->bind(m_typeSource, "NomsType");
    NominationLevelDBLookupComboBox = ui::named<ui::LookupList>(NominationsPanel, "NominationLevelDBLookupComboBox");
    // The level lists of both pool panels are bound to this same source and field, so a change to
    // m_levelSource reaches all three lists.
    NominationLevelDBLookupComboBox->bind(m_levelSource, "NomsLevel");
    ValueEdit = ui::named<QLineEdit>(NominationsPanel, "ValueEdit");
    AddNominationBitBtn = plainButton(NominationsPanel, "AddNominationBitBtn", QStringLiteral("Add New Nomination"));
    // A plain list widget, not one bound to a source like the two lookups above. It starts empty
    // and follows no table by itself, so the window has to fill it again when the race's
    // nominations change.
    AddNomDBLookupListBox = ui::named<QListWidget>(NominationsPanel, "AddNomDBLookupListBox");
    BitBtn1 = plainButton(NominationsPanel, "BitBtn1", QStringLiteral("Add Progressive Pools"));
    BitBtn2 = plainButton(NominationsPanel, "BitBtn2", QStringLiteral("Add Normal Pools"));
    // The counter keeps the rows in step: title 0, subheading 1, the four fields 2 to 5, the Add
    // button 6, the second subheading 7, the list 8 and the pool buttons 9. A line put in between
    // moves the later ones down by itself.
    int row = 0;
    layout->addWidget(caption(NominationsPanel, QStringLiteral("Nominations and Pools"), true), row++, 0, 1, 2);
    layout->addWidget(caption(NominationsPanel, QStringLiteral("Add Nominations")), row++, 0, 1, 2);
    const std::pair<const char*, QWidget*> fields[] = {{"Name", NominationNameEdit},
                                                       {"Type", NominationTypeDBLookupComboBox},
                                                       {"Level", NominationLevelDBLookupComboBox},
                                                       {"Money Value", ValueEdit}};
    // The row moves on with the field, not with its caption, so the two share a line. The order of
    // the array is the order on the screen.
    for (const auto& [text, field] : fields) {
        layout->addWidget(caption(NominationsPanel, QLatin1String(text)), row, 0);
        layout->addWidget(field, row++, 1);
    }
    layout->addWidget(AddNominationBitBtn, row++, 1);
    layout->addWidget(caption(NominationsPanel, QStringLiteral("Existing Nominations")), row++, 0, 1, 2);
    layout->addWidget(AddNomDBLookupListBox, row++, 0, 1, 2);
    // The row is not advanced here, since both pool buttons stand side by side on the last line.
    layout->addWidget(BitBtn1, row, 0);
    layout->addWidget(BitBtn2, row, 1);
    return NominationsPanel;
}

QFrame* TBBasketWindow::buildNormalPanel()
{
    NormalPanel = registers::colouredPanel(this, "NormalPanel");
    auto* layout = new QGridLayout(NormalPanel);
    DBLookupComboBox1 = ui::named<ui::LookupList>(NormalPanel, "DBLookupComboBox1");
    DBLookupComboBox1->bind(m_levelSource, "NomsLevel");
    DBGrid1 = ui::named<ui::DataGrid>(NormalPanel, "DBGrid1");
    // Only the first three of the ten prize fields have a column, though the template copy fills
    // all ten. Total is the figure a normal pool entry raises, so the grid has to be read again
    // after one.
    DBGrid1->bind(m_normalSource,
                  {{"Name", {}}, {"Value", {}}, {"P1st", {}}, {"P2nd", {}}, {"P3rd", {}}, {"Total", {}}});
    // Created without text beside its caption; the window's behaviour has to supply the amount.
    PrizeMoneyLabel = ui::named<QLabel>(NormalPanel, "PrizeMoneyLabel");
    NorOKBitBtn = plainButton(NormalPanel, "NorOKBitBtn", QStringLiteral("O K"));
    NorNoBitBtn = plainButton(NormalPanel, "NorNoBitBtn", QStringLiteral("N O"));
    layout->addWidget(caption(NormalPanel, QStringLiteral("Normal Pools"), true), 0, 0, 1, 2);
    layout->addWidget(DBLookupComboBox1, 1, 0, 1, 2);
    layout->addWidget(caption(NormalPanel, QStringLiteral("Select Pool Name to use")), 2, 0, 1, 2);
    layout->addWidget(DBGrid1, 3, 0, 1, 2);
    layout->addWidget(caption(NormalPanel, QStringLiteral("Prize Money :")), 4, 0);
    layout->addWidget(PrizeMoneyLabel, 4, 1);
    layout->addWidget(NorOKBitBtn, 5, 0);
    layout->addWidget(NorNoBitBtn, 5, 1);
    return NormalPanel;
}

// Laid out like the normal panel, with a caption above the level list and two figures in place of
// one, so the buttons stand on row 6 instead of 5.
QFrame* TBBasketWindow::buildProgressivePanel()
{
    ProgressivePanel = registers::colouredPanel(this, "ProgressivePanel");
    auto* layout = new QGridLayout(ProgressivePanel);
    ProgDBLookupComboBox = ui::named<ui::LookupList>(ProgressivePanel, "ProgDBLookupComboBox");
    ProgDBLookupComboBox->bind(m_levelSource, "NomsLevel");
    DBGrid2 = ui::named<ui::DataGrid>(ProgressivePanel, "DBGrid2");
    // Cost and Payout are the stored figures of each race row. The two labels below carry the
    // captions of the sums that progressiveSums works out for one stake, so they are not totals of
    // these columns.
    DBGrid2->bind(m_progSource, {{"PoolAmount", {}}, {"Cost", {}}, {"Payout", {}}});
    CostLabel = ui::named<QLabel>(ProgressivePanel, "CostLabel");
    PayoutLabel = ui::named<QLabel>(ProgressivePanel, "PayoutLabel");
    ProgOKBitBtn = plainButton(ProgressivePanel, "ProgOKBitBtn", QStringLiteral("O K"));
    // This is the panel's "N O" button, the counterpart of NorNoBitBtn in the normal panel,
    // although its name does not show it.
    BitBtn5 = plainButton(ProgressivePanel, "BitBtn5", QStringLiteral("N O"));
    layout->addWidget(caption(ProgressivePanel, QStringLiteral("Progressive Pools"), true), 0, 0, 1, 2);
    layout->addWidget(caption(ProgressivePanel, QStringLiteral("Select level to Pool Bird at:")), 1, 0, 1, 2);
    layout->addWidget(ProgDBLookupComboBox, 2, 0, 1, 2);
    layout->addWidget(DBGrid2, 3, 0, 1, 2);
    layout->addWidget(caption(ProgressivePanel, QStringLiteral("Total Cost of Pool: ")), 4, 0);
    layout->addWidget(CostLabel, 4, 1);
    layout->addWidget(caption(ProgressivePanel, QStringLiteral("First Prize Payout:")), 5, 0);
    layout->addWidget(PayoutLabel, 5, 1);
    layout->addWidget(ProgOKBitBtn, 6, 0);
    layout->addWidget(BitBtn5, 6, 1);
    return ProgressivePanel;
}

QFrame* TBBasketWindow::buildButtonsPanel()
{
    ButtonsPanel = registers::colouredPanel(this, "ButtonsPanel");
    auto* layout = new QVBoxLayout(ButtonsPanel);
    BirdRegBitBtn = plainButton(ButtonsPanel, "BirdRegBitBtn", QStringLiteral("Bird Registration"));
    PrintBitBtn = plainButton(ButtonsPanel, "PrintBitBtn", QStringLiteral("Print Member Basketing List"));
    AllocateBitBtn = plainButton(ButtonsPanel, "AllocateBitBtn", QStringLiteral("Allocate Basket Numbers"));
    TransferBitBtn = plainButton(ButtonsPanel, "TransferBitBtn", QStringLiteral("Transfer Between PC's"));
    CloseBitBtn = plainButton(ButtonsPanel, "CloseBitBtn", QStringLiteral("Close"));
    // The order in this list is the order from top to bottom. A new button must be added here as
    // well as created above, or it would belong to the panel without a place in its layout.
    for (QPushButton* b : {BirdRegBitBtn, PrintBitBtn, AllocateBitBtn, TransferBitBtn, CloseBitBtn})
        layout->addWidget(b);
    return ButtonsPanel;
}
