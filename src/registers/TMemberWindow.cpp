/*
 * Fills a dialog with a member entry on the left and the register's grid on the right, and carries
 * data between the entry fields and the members table. FormShow binds the tables and FormClose
 * lets them go. A grid click loads a row into the entry and remembers it in m_picked. Add and
 * Change gather the fields into one draft, hand it to a MemberRegister, and end in refuse or in
 * keepSaved. Delete works from m_picked, not from what the fields hold. The code and name of the
 * member worked on also go to the shared values, where code outside this window can read them.
 */
#include "TMemberWindow.h"

#include "catalogue/organisation_alias.h"
#include "organisation/organisation_facts.h"
#include "registers/distance_rows.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "ui/room_for_contents.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/field_stepping.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// FormShow loads these at each showing. A stored clock that is not among them is still kept,
// because showDraft adds it to the drop-down.
const QStringList clockTypes{QStringLiteral("Manual"), QStringLiteral("Benzing"), QStringLiteral("Bricon"),
                             QStringLiteral("Tauris"),  QStringLiteral("Tipes"),   QStringLiteral("Victory"),
                             QStringLiteral("Unicon")};

// Asked only once a member is known to be picked, and before anything is removed.
const QString deleteQuestion = QStringLiteral(
    "Delete Member/Flyer?  Member will be removed from all records (Member Register, SchemesDetail, Bird "
    "Registration, Distances) except Race Results of races already flown ");

// Goes into the read-only NotesMemo, which FormShow brings to the front when the register has no
// members yet.
const QString notesText = QStringLiteral(
    "A Member Code must be unique not only within the club, but within the whole Federation or Union whose "
    "results are combined: two members with the same code are read as one member.\n\n"
    "The Federation or Union should therefore give each club its own range of numbers, for example 100 to 199 "
    "for one club and 200 to 299 for the next.\n\n"
    "The member list is kept in alphabetical order of the codes, so a code may begin with the first letter of "
    "the member's surname.");

using registers::entryField;
using registers::plainButton;
using registers::qs;
using registers::str;

}

// Only the controls are made here. No table is opened before FormShow, so the window can be built
// before its tables are needed.
TMemberWindow::TMemberWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("MemberWindow"));
    setWindowTitle(QStringLiteral("Member Register"));
    buildControls();
    // The grid takes what the entry leaves and scrolls sideways through its columns.
    resize(1100, 620);
}

TMemberWindow::~TMemberWindow()
{
    // The dialog hides as it goes: the code field's leaving must not reach a window half gone.
    MemNoEdit->disconnect(this);
}

// The order matters: the sources come first, then the two halves that bind to them, then the
// connections, which need the widgets those halves create.
void TMemberWindow::buildControls()
{
    // ClubLookup and MemberDBGrid are bound to these sources inside buildEntry and
    // buildRegisterView, so both must exist before either is called. The window is their parent
    // and deletes them.
    m_memberSource = new ui::DataSource(m_members, this);
    m_clubSource = new ui::DataSource(m_clubs, this);

    BitBtn2 = plainButton(this, "BitBtn2", QStringLiteral("Add"));
    MemberBitBtn = plainButton(this, "MemberBitBtn", QStringLiteral("Change"));
    AbortBitBtn = plainButton(this, "AbortBitBtn", QStringLiteral("Delete"));
    CloseBitBtn = plainButton(this, "CloseBitBtn", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, MemberBitBtn, AbortBitBtn, CloseBitBtn})
        buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(buildEntry());
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buildRegisterView(), 1);

    connect(MemberDBGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { MemberDBGridCellClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(MemberBitBtn, &QPushButton::clicked, this, ui::guard([this] { MemberBitBtnClick(); }));
    connect(AbortBitBtn, &QPushButton::clicked, this, ui::guard([this] { AbortBitBtnClick(); }));
    connect(CloseBitBtn, &QPushButton::clicked, this, ui::guard([this] { CloseBitBtnClick(); }));
    connect(NotesCloseBitBtn, &QPushButton::clicked, this, ui::guard([this] { NotesCloseBitBtnClick(); }));
    // This signal can come on Return and again when the focus leaves, so the handler may run twice
    // for one code. It only copies values, so a second run changes nothing.
    connect(MemNoEdit, &QLineEdit::editingFinished, this, ui::guard([this] { MemNoEditExit(); }));
    connect(ClubLookup, &ui::LookupList::picked, this,
            ui::guard([this](const QString& club) { ClubLookupClick(club); }));
    // Leaving the code by key goes on to the club above club level, else to the group.
    auto* stepping = new ui::FieldStepping(this);
    // Given as a function rather than a fixed widget because the level comes from the shared
    // values and is not settled when the window is built.
    stepping->route(MemNoEdit, [this]() -> QWidget* {
        return level() == race::Level::Club ? static_cast<QWidget*>(GroupEdit) : ClubLookup;
    });
    // Without this, Tab would follow Qt's own tab order, which takes no account of the level.
    stepping->alsoStepOn(MemNoEdit, Qt::Key_Tab);
    ui::installAquaFocus(this);
}

// Everything sits in a grid of four columns: the caption in column 0 and the field in columns 1 to
// 3. An ordinary field spans all three, while a co-ordinate puts its three parts in one column
// each.
QWidget* TMemberWindow::buildEntry()
{
    auto* entry = new QWidget(this);
    auto* grid = new QGridLayout(entry);
    int row = 0;
    // The row is captured by reference and raised only after the field has used it, so caption and
    // field share a row and the next call starts on the one below.
    const auto line = [&](const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, entry), row, 0);
        grid->addWidget(field, row++, 1, 1, 3);
    };

    MemNoEdit = entryField(entry, QStringLiteral("MemNoEdit"), 10);
    line(QStringLiteral("Member Code"), MemNoEdit);
    ClubLookup = ui::named<ui::LookupList>(entry, "ClubLookup");
    ClubLookup->bind(m_clubSource, "OrgName");
    registers::keepRoomFor(*ClubLookup, registers::clubsTable, "OrgName");
    line(QStringLiteral("Select Club"), ClubLookup);
    // More than a display: above club level draftOnScreen reads the member's club from this label,
    // not from ClubLookup.
    Label18 = ui::named<QLabel>(entry, "Label18");
    registers::keepRoomFor(*Label18, registers::widestValue(registers::clubsTable, "OrgName"));
    line(QStringLiteral("Club Name"), Label18);
    GroupEdit = entryField(entry, QStringLiteral("GroupEdit"), 1);
    GroupEdit->setToolTip(QStringLiteral("This appears on all printed results next to Member name"));
    line(QStringLiteral("Group"), GroupEdit);
    FirstNameEdit = entryField(entry, QStringLiteral("FirstNameEdit"), 14);
    line(QStringLiteral("Member First Name"), FirstNameEdit);
    LastNameEdit = entryField(entry, QStringLiteral("LastNameEdit"), 20);
    line(QStringLiteral("Member Last Name"), LastNameEdit);
    const QString addressCaptions[] = {QStringLiteral("Address1"), QStringLiteral("Address 2"),
                                       QStringLiteral("Address 3"), QStringLiteral("Address 4")};
    for (int i = 0; i < 4; ++i) {
        AddressEdits[i] = entryField(entry, QStringLiteral("Address%1Edit").arg(i + 1), 30);
        line(addressCaptions[i], AddressEdits[i]);
    }
    PostalCodeEdit = entryField(entry, QStringLiteral("PostalCodeEdit"), 6);
    line(QStringLiteral("Postal/Zip Code"), PostalCodeEdit);

    const char* const coordinateNames[] = {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"};
    // The third part of each co-ordinate is the one with decimals, as in the example 42.7, so it
    // gets 10 where the others get 3. The test i % 3 == 2 holds for i = 2 (Lat3Edit) and i = 5
    // (Long3Edit).
    for (int i = 0; i < 6; ++i)
        CoordinateEdits[i] = entryField(entry, QLatin1String(coordinateNames[i]), i % 3 == 2 ? 10 : 3);
    grid->addWidget(new QLabel(QStringLiteral("Example:"), entry), row, 0);
    const QString example[] = {QStringLiteral("25"), QStringLiteral("08"), QStringLiteral("42.7")};
    // Columns 1 to 3 again, so each example figure stands right above the part it illustrates.
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(example[i], entry), row, i + 1);
    ++row;
    // The first pass lays out the latitude from indexes 0 to 2 and the second the longitude from 3
    // to 5. For half = 1 and i = 2 the index is 1 * 3 + 2 = 5, Long3Edit. The names above must
    // therefore keep latitude before longitude.
    for (int half = 0; half < 2; ++half) {
        grid->addWidget(new QLabel(half == 0 ? QStringLiteral("Latitude") : QStringLiteral("Longitude"), entry),
                        row, 0);
        for (int i = 0; i < 3; ++i)
            grid->addWidget(CoordinateEdits[half * 3 + i], row, i + 1);
        ++row;
    }

    HomeTelEdit = entryField(entry, QStringLiteral("HomeTelEdit"), 15);
    line(QStringLiteral("Home Telephone"), HomeTelEdit);
    WorkTelEdit = entryField(entry, QStringLiteral("WorkTelEdit"), 15);
    line(QStringLiteral("Work Telephone"), WorkTelEdit);
    CellTelEdit = entryField(entry, QStringLiteral("CellTelEdit"), 15);
    line(QStringLiteral("Cell Phone"), CellTelEdit);
    IDNoEdit = entryField(entry, QStringLiteral("IDNoEdit"), 15);
    line(QStringLiteral("ID No"), IDNoEdit);
    // Left without entries here, since FormShow fills it at each showing.
    ClockComboBox = ui::named<QComboBox>(entry, "ClockComboBox");
    ui::widenToEntries(*ClockComboBox);
    line(QStringLiteral("Type of Clock"), ClockComboBox);
    return entry;
}

// Makes two pages that share one place: the grid with its caption, and the notes on member codes.
// Only one is seen at a time.
QWidget* TMemberWindow::buildRegisterView()
{
    RegisterStack = ui::named<QStackedWidget>(this, "RegisterStack");

    auto* view = new QWidget(RegisterStack);
    auto* viewLayout = new QVBoxLayout(view);
    Label21 = ui::named<QLabel>(view, "Label21");
    registers::keepRoomFor(*Label21, registers::widestValue(registers::membersTable, "MemNo"));
    Label8 = ui::named<QLabel>(view, "Label8");
    Label8->hide();
    auto* caption = new QLabel(QStringLiteral("View of Member's Register"), view);
    ui::setTitleFont(*caption, 1.2);
    MemberDBGrid = ui::named<ui::DataGrid>(view, "MemberDBGrid");
    MemberDBGrid->bind(m_memberSource, {{"MemNo", {}}, {"Group", {}}, {"MemberName", {}}, {"OrgName", {}}});
    viewLayout->addWidget(Label21);
    viewLayout->addWidget(caption);
    viewLayout->addWidget(MemberDBGrid);

    MemberNotesPanel = ui::named<QFrame>(RegisterStack, "MemberNotesPanel");
    auto* notesLayout = new QVBoxLayout(MemberNotesPanel);
    auto* notesCaption = new QLabel(QStringLiteral("Notes on Member Code"), MemberNotesPanel);
    ui::setTitleFont(*notesCaption, 1.2);
    NotesMemo = ui::named<QPlainTextEdit>(MemberNotesPanel, "NotesMemo", notesText);
    NotesMemo->setReadOnly(true);
    NotesCloseBitBtn = plainButton(MemberNotesPanel, "NotesCloseBitBtn", QStringLiteral("Close"));
    notesLayout->addWidget(notesCaption);
    notesLayout->addWidget(NotesMemo);
    notesLayout->addWidget(NotesCloseBitBtn);

    // The grid view must be added first. FormShow and NotesCloseBitBtnClick both reach it as page
    // 0, and would show the notes instead if the two were swapped.
    RegisterStack->addWidget(view);
    RegisterStack->addWidget(MemberNotesPanel);
    return RegisterStack;
}

// With no level set in the shared values the window behaves as at club level, where the club is
// the organisation's own name and is not chosen.
race::Level TMemberWindow::level() const
{
    const ui::LevelInfo* info = ui::shared().level();
    return info ? info->level : race::Level::Club;
}

// Each showing starts from freshly opened tables with nothing picked. The choice of page near the
// end asks whether m_members is empty, so it has to come after the opening.
void TMemberWindow::FormShow()
{
    // Both tables are let go before the purge, so that it runs while this window holds neither of
    // them. It also covers a showing that follows another without a close between.
    store::closeAndUnbind(m_members);
    store::closeAndUnbind(m_clubs);
    // A purge refused (the distances' table behind a link, say) is told, and the
    // register comes up all the same: an action after it is judged on its own,
    // never against a table the showing left closed.
    ui::runGuarded([] { registers::purgeMemberRegister(catalogue::organisationAlias); });
    store::openBound(m_members, catalogue::organisationAlias, registers::membersTable);
    store::openBound(m_clubs, catalogue::organisationAlias, registers::clubsTable);
    // The pick holds a bookmark taken from the table as it was open before, so it must not outlive
    // the reopening.
    m_picked.reset();
    Label21->clear();
    Label8->clear();
    m_memberSource->refresh();
    m_clubSource->refresh();
    ClubLookup->setCurrentIndex(-1);
    // Emptied first, or every showing would add the seven types again and clocks added by
    // showDraft would pile up.
    ClockComboBox->clear();
    ClockComboBox->addItems(clockTypes);
    // Qt selects the first entry when items are added to an empty combo box. Without this line a
    // new member would be saved with the clock Manual although nobody chose it.
    ClockComboBox->setCurrentIndex(-1);
    // With no members there is nothing to see in the grid, so the notes on choosing codes come up
    // instead.
    RegisterStack->setCurrentWidget(m_members.isEmpty() ? static_cast<QWidget*>(MemberNotesPanel)
                                                        : RegisterStack->widget(0));
    MemNoEdit->setFocus();
}

// Copies the entry as text and checks nothing: MemberRegister judges the draft in add and change.
// A field left out here would not reach the register.
registers::MemberDraft TMemberWindow::draftOnScreen() const
{
    registers::MemberDraft d;
    d.memNo = str(MemNoEdit);
    // A club enters only its own members; above it the member's club is the one chosen.
    d.orgName = level() == race::Level::Club ? organisation::fixedOrganisationName(catalogue::organisationAlias) : Label18->text().toStdString();
    d.firstName = str(FirstNameEdit);
    d.lastName = str(LastNameEdit);
    d.group = str(GroupEdit);
    for (std::size_t i = 0; i < AddressEdits.size(); ++i)
        d.address[i] = str(AddressEdits[i]);
    d.postalZipCode = str(PostalCodeEdit);
    d.coordinates = registers::coordinateTexts(CoordinateEdits);
    d.homeTelephone = str(HomeTelEdit);
    d.workTelephone = str(WorkTelEdit);
    d.cellTelephone = str(CellTelEdit);
    d.idNo = str(IDNoEdit);
    // With nothing selected the current text is empty, so a member without a clock gets an empty
    // string.
    d.clock = ClockComboBox->currentText().toStdString();
    return d;
}

// The counterpart of draftOnScreen, and it must cover the same fields. One that was read but not
// shown here would keep the previous member's text, and the next Change would store that under
// this member.
void TMemberWindow::showDraft(const registers::MemberDraft& d)
{
    MemNoEdit->setText(qs(d.memNo));
    Label18->setText(qs(d.orgName));
    // A club that is not in the list leaves the lookup without a selection, while Label18 still
    // holds the name, so a Change above club level passes the club on unaltered.
    if (!ClubLookup->setKey(qs(d.orgName)))
        ClubLookup->setCurrentIndex(-1);
    FirstNameEdit->setText(qs(d.firstName));
    LastNameEdit->setText(qs(d.lastName));
    GroupEdit->setText(qs(d.group));
    for (std::size_t i = 0; i < AddressEdits.size(); ++i)
        AddressEdits[i]->setText(qs(d.address[i]));
    PostalCodeEdit->setText(qs(d.postalZipCode));
    registers::showCoordinateTexts(CoordinateEdits, d.coordinates);
    HomeTelEdit->setText(qs(d.homeTelephone));
    WorkTelEdit->setText(qs(d.workTelephone));
    CellTelEdit->setText(qs(d.cellTelephone));
    IDNoEdit->setText(qs(d.idNo));
    // A clock outside the list (an imported member's) is shown as it is, not lost at the next Change.
    if (!d.clock.empty() && ClockComboBox->findText(qs(d.clock)) < 0)
        ClockComboBox->addItem(qs(d.clock));
    // For an empty clock findText gives -1, which leaves the box unselected. The match is exact
    // and case-sensitive, so a spelling that differs only in case gets an entry of its own above.
    ClockComboBox->setCurrentIndex(ClockComboBox->findText(qs(d.clock)));
}

void TMemberWindow::refuse(const registers::MemberVerdict& verdict)
{
    using registers::MemberFault;
    // The message comes before the focus: a box shown afterwards would take the focus away from
    // the field at fault.
    if (!verdict.message.empty())
        ui::messages().info(qs(verdict.message));
    switch (verdict.fault) {
    case MemberFault::NoLastName:
        LastNameEdit->setFocus();
        break;
    case MemberFault::NoClub:
        ClubLookup->setFocus();
        break;
    case MemberFault::Coordinate:
        // The verdict's field number is used directly as an index, in the order latitude then
        // longitude: 1 is Lat2Edit and 4 is Long2Edit. It must lie between 0 and 5, since the
        // array does not check it.
        CoordinateEdits[static_cast<std::size_t>(verdict.field)]->setFocus();
        break;
    case MemberFault::NotPicked:
        MemberDBGrid->setFocus();
        break;
    // Faults not listed above lead to the member code.
    default:
        MemNoEdit->setFocus();
        break;
    }
}

// Reached only after a successful Add or Change. A click in the grid sets the two labels itself
// and leaves the shared values as they are.
void TMemberWindow::takeMember(const registers::PickedMember& member)
{
    Label21->setText(qs(member.memNo));
    Label8->setText(qs(member.memberName));
    ui::shared().selectedMemNo = member.memNo;
    ui::shared().selectedMemberName = member.memberName;
    m_memberSource->refresh();
}

void TMemberWindow::keepSaved(const registers::MemberDraft& draft, const registers::PickedMember& member)
{
    registers::showCoordinateTexts(CoordinateEdits, registers::zeroEmptyCoordinates(draft.coordinates));
    // From here a Change or Delete acts on the member just saved, without a click in the grid
    // first.
    m_picked = member;
    takeMember(member);
}

// Reads the row on which m_members stands, so the table must already have moved to the clicked
// row.
void TMemberWindow::MemberDBGridCellClick()
{
    showDraft(registers::readMember(m_members));
    // Code and name are copied as they stood at the click. The entry can be edited afterwards, and
    // Change then gets both the old code from here and the new one from the draft.
    m_picked = registers::PickedMember{m_members.bookmark(), m_members.asString("MemNo"),
                                       m_members.asString("MemberName")};
    Label21->setText(qs(m_picked->memNo));
    Label8->setText(qs(m_picked->memberName));
    AbortBitBtn->setFocus();
}

void TMemberWindow::BitBtn2Click()
{
    // Made anew for each click, so it works with the level that holds now and not one from an
    // earlier showing.
    registers::MemberRegister memberRegister(m_members, level());
    const registers::MemberDraft draft = draftOnScreen();
    // Filled in by add and used only once the verdict is good.
    registers::PickedMember added;
    const registers::MemberVerdict verdict = memberRegister.add(draft, &added);
    if (!verdict.ok()) {
        refuse(verdict);
        return;
    }
    keepSaved(draft, added);
    // Ready for the next code. The other fields keep their text, which helps when members share a
    // club or an address.
    MemNoEdit->setFocus();
}

// An unset m_picked is passed on as it is and left to change to judge. Delete tests it itself,
// because it needs the code before it can ask its question.
void TMemberWindow::MemberBitBtnClick()
{
    registers::MemberRegister memberRegister(m_members, level());
    const registers::MemberDraft draft = draftOnScreen();
    registers::PickedMember saved;
    const registers::MemberVerdict verdict = memberRegister.change(m_picked, draft, &saved);
    if (!verdict.ok()) {
        refuse(verdict);
        return;
    }
    keepSaved(draft, saved);
}

void TMemberWindow::AbortBitBtnClick()
{
    if (!m_picked) {
        refuse({registers::MemberFault::NotPicked, {}, registers::notPickedText});
        return;
    }
    // The code field may have been typed over since the pick. Putting the picked code back shows
    // which member the question is about, and it stays there even if the answer is no.
    MemNoEdit->setText(qs(m_picked->memNo));
    // Answering no keeps the pick, so Delete can be pressed again without another click in the
    // grid.
    if (!ui::messages().confirm(deleteQuestion))
        return;
    registers::MemberRegister memberRegister(m_members, level());
    registers::PickedMember removed;
    const registers::MemberVerdict verdict = memberRegister.remove(m_picked, &removed);
    if (!verdict.ok()) {
        refuse(verdict);
        return;
    }
    // The row behind this bookmark is gone. The pick is dropped only now, after success, so a
    // refused removal leaves it in place.
    m_picked.reset();
    ui::shared().selectedMemNo = removed.memNo;
    ui::shared().selectedMemberName = removed.memberName;
    Label21->clear();
    Label8->clear();
    ui::messages().info(QStringLiteral("Member removed from all Records!"));
    m_memberSource->refresh();
}

void TMemberWindow::CloseBitBtnClick() { close(); }

void TMemberWindow::NotesCloseBitBtnClick() { RegisterStack->setCurrentIndex(0); }

// An empty code leaves the shared selection as it was, so merely passing through the empty field
// does not wipe it. Otherwise the typed code and names are taken over, whether or not such a
// member is registered.
void TMemberWindow::MemNoEditExit()
{
    if (MemNoEdit->text().isEmpty())
        return;
    ui::shared().selectedMemNo = str(MemNoEdit);
    ui::shared().selectedMemberName = registers::memberNameOf(str(FirstNameEdit), str(LastNameEdit));
}

void TMemberWindow::ClubLookupClick(const QString& club)
{
    // This copy is what gets saved: without it the club picked in the lookup would not reach the
    // draft.
    Label18->setText(club);
    GroupEdit->setFocus();
}

void TMemberWindow::FormClose()
{
    // A close without open tables, such as a second one, skips the work on the register.
    if (m_members.isOpen()) {
        const ui::SavedCursor hourglass;
        // Let go first, so that the work below runs while this window does not hold the members
        // table.
        store::closeAndUnbind(m_members);
        // A station added elsewhere while the window was open reaches every member here.
        registers::closeMemberRegister(catalogue::organisationAlias);
    }
    store::closeAndUnbind(m_clubs);
    m_picked.reset();
    // Refreshed after the tables are closed, so that the grid and the lookup do not go on showing
    // rows of a table that is no longer open.
    m_memberSource->refresh();
    m_clubSource->refresh();
}
