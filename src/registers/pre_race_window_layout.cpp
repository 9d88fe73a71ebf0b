// The controls of the pre-race capture window laid out, each under its given
// name, from the panels the race entry shares (pre_race_panels.h). Only
// building: the window's file holds its behaviour.
#include "TPreRace.h"

#include "registers/pre_race_panels.h"
#include "race/settled_races.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"
#include "ui/panel_stack.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using registers::captureHeading;

// Makes the race and member grids with a label for each pick. The labels get no text here, only
// room for it. The data sources are handed to the grids in this method, so they must be set before
// it runs.
QWidget* TPreRace::buildPickers()
{
    auto* pickers = new QWidget(this);
    auto* layout = new QVBoxLayout(pickers);
    DBGrid1 = ui::named<ui::DataGrid>(pickers, "DBGrid1");
    DBGrid1->bind(m_raceSource, {{"Flown", {}}, {"RaceName", {}}});
    Label23 = ui::named<QLabel>(pickers, "Label23");
    DBGrid2 = ui::named<ui::DataGrid>(pickers, "DBGrid2");
    DBGrid2->bind(m_memberSource, {{"MemberName", {}}, {"MemNo", {}}});
    Label24 = ui::named<QLabel>(pickers, "Label24");
    // The race and the member picked, shown whole at their fields' widest.
    registers::keepRoomFor(*Label23, registers::widestValue(race::raceProgrammeTable, "RaceName"));
    registers::keepRoomFor(*Label24, registers::widestValue(registers::membersTable, "MemberName"));
    // The order of these calls is the order from top to bottom. Spare height is shared one part to
    // the races and two to the members, while headings and labels keep their own height.
    layout->addWidget(captureHeading(pickers, QStringLiteral("Select Race")));
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label23);
    layout->addWidget(captureHeading(pickers, QStringLiteral("Select Member/Flyer")));
    layout->addWidget(DBGrid2, 2);
    layout->addWidget(Label24);
    return pickers;
}

// Two lists with nearly the same name stand here: NominationListBox1 is the upper one, under
// "Nominations", and NominationListBox the lower one, under "Selected". Code that moves a line
// between them must not mix them up.
QWidget* TPreRace::buildNominations()
{
    auto* lists = new QWidget(this);
    auto* layout = new QVBoxLayout(lists);
    NominationListBox1 = ui::named<QListWidget>(lists, "NominationListBox1");
    NominationListBox = ui::named<QListWidget>(lists, "NominationListBox");
    SelectedLabel = ui::named<ui::ButtonLabel>(lists, "SelectedLabel", QStringLiteral("Selected"));
    ui::setTitleFont(*SelectedLabel, 1.2);
    layout->addWidget(captureHeading(lists, QStringLiteral("Nominations")));
    layout->addWidget(NominationListBox1, 1);
    layout->addWidget(SelectedLabel);
    layout->addWidget(NominationListBox, 1);

    // The struct is a local that goes when the method ends, so its pointers are copied into the
    // window's members; the controls live on under their parent. The form is built with its
    // default names, Edit7 and Edit8.
    const registers::NominationFormControls form = registers::buildNominationForm(lists, m_typeSource, m_levelSource);
    CreateGroup = form.group;
    Edit7 = form.name;
    Edit8 = form.value;
    NominationTypeDBLookupComboBox = form.type;
    NominationLevelDBLookupComboBox = form.level;
    layout->addWidget(CreateGroup);
    return lists;
}

QWidget* TPreRace::buildPanels()
{
    // The stack is made first because the builders below take it as the parent of their panels.
    PanelStack1 = ui::named<ui::PanelStack>(this, "PanelStack1");
    const registers::PercentageControls percentages = registers::buildPercentagePanel(PanelStack1);
    PercentagePanel = percentages.panel;
    // The whole array is taken over, so index 0 is the edit named Ed1.
    Ed = percentages.places;
    PrizeEdit = percentages.prize;
    AddNomBitBtn = percentages.add;
    // Both sources have the same type, so exchanging them would compile and fill each pool grid
    // from the other's rows: the progressive one comes first.
    const registers::PoolPanelControls pools = registers::buildPoolPanels(PanelStack1, m_progSource, m_normalSource);
    Panel8 = pools.progressive;
    DBGrid4 = pools.stakes;
    ProgOk = pools.ok;
    Panel7 = pools.normal;
    DBGrid5 = pools.pools;
    CompletedBitBtn = pools.completed;

    // The bird panel joins the stack last, after the three that wait behind it.
    const registers::BirdFieldControls bird = registers::buildBirdFields(PanelStack1);
    MainPanel = bird.panel;
    RingEdit = bird.ring;
    LetEdit = bird.letters;
    YearEdit = bird.year;
    WriteBitBtn = bird.write;

    // The bird fields are in front; the others wait behind them.
    for (QFrame* p : {PercentagePanel, Panel8, Panel7, MainPanel})
        PanelStack1->addPanel(p);
    return PanelStack1;
}

QWidget* TPreRace::buildRaceFile()
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    DBGrid3 = ui::named<ui::DataGrid>(area, "DBGrid3");
    // The four nomination columns are those of the levels below the State's; the State, National
    // and World strings have no column here.
    DBGrid3->bind(m_raceFileSource, {{"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"MemberName", {}},
                                     {"ClubNom", {}}, {"DivNom", {}}, {"FedNom", {}}, {"CombNom", {}}});
    // Editing in the grid is what the note "Change bird detail in Grid if wrong" tells the user to
    // do.
    DBGrid3->setEditable(true);
    DeleteBitBtn = registers::plainButton(area, "DeleteBitBtn", QStringLiteral("Delete Selected record"));
    CloseBitBtn = registers::plainButton(area, "CloseBitBtn", QStringLiteral("Close"));
    auto* side = registers::buildCaptureNotes(area);
    // The notes come back as an open layout, so the buttons can go beneath them; the stretch
    // pushes both to the bottom.
    side->addStretch();
    side->addWidget(DeleteBitBtn);
    side->addWidget(CloseBitBtn);
    // The grid takes the spare width and the notes keep their own.
    layout->addWidget(DBGrid3, 1);
    layout->addLayout(side);
    return area;
}
