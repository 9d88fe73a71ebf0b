/*
 * Keeps a register of birds: the entry fields hold one bird, the grid shows the table, and the
 * handlers pass the work to a registers::BirdRegister made on the spot over the two tables. What
 * lasts from one handler to the next is therefore the table's current row, the text in the fields
 * and m_selected, the bird a change applies to. FormShow() opens the tables and FormClose() closes
 * them, and handlers that a change of focus can set off test m_birds for being open. Moving the
 * register's row and showing it are separate steps, so a handler that moves it also refreshes the
 * grid or the member name.
 */
#include "TBirdRegisterWindow.h"

#include "TNomSpecifyWindow.h"
#include "catalogue/organisation_alias.h"
#include "registers/pigeon_transfer.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/field_stepping.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Parts of this text describe behaviour set elsewhere here: the steps of the Enter key in
// connectHandlers(), the raised ring number in AddBitBtnClick(). Change them together.
const QString helpText = QStringLiteral(
    "To enter a consecutive series of numbers\n"
    "Type the Member Code, the Letters, the Year and the first Ring Number, and the Sex and Colour when known. The "
    "Enter key steps from field to field; on \"Add Bird\" it adds the bird and raises the Ring Number by 1, so the "
    "Enter key pressed through the fields again adds the next bird of the series.\n\n"
    "Changing any detail of a Bird\n"
    "Click the bird in the register, correct its details and click \"Change Bird\". The detail is changed in the "
    "races already flown and in the competitions and schemes. You MUST run Recalculate Schems after a change.\n\n"
    "Deleting Birds\n"
    "Click the bird, then \"DELETE Selected Record\". The bird is removed from the Bird Register only: the races, "
    "competitions and schemes keep it.\n\n"
    "Flying only Registered Birds\n"
    "When only registered birds may be flown, a bird that is not registered in its Member/Flyer's name is refused "
    "when it is captured for a race.\n\n"
    "Transfer Birds to PideXX\n"
    "Click the first bird of the Member/Flyer, then \"Transfer Birds to PideXX\", type the Member/Flyer's Fancier "
    "Number on PideXX and click OK: the Member/Flyer's birds from that bird on are added to PideXX.");

using registers::entryField;
using registers::plainButton;
using registers::qs;
using registers::str;

}

TBirdRegisterWindow::TBirdRegisterWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("BirdRegisterWindow"));
    setWindowTitle(QStringLiteral("Registration of Birds"));
    // Both sources must exist before the build methods run, which bind the member list and the
    // grid to them.
    m_birdSource = new ui::DataSource(m_birds, this);
    m_memberSource = new ui::DataSource(m_members, this);

    auto* left = new QVBoxLayout;
    left->addWidget(buildEntry());
    left->addWidget(buildTransferPanel());
    left->addWidget(ui::helpMemo(this, helpText), 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buildRegisterView(), 1);
    // Comes last, since it connects widgets from all the build methods.
    connectHandlers();
    // The grid takes what the entry leaves and scrolls sideways through its columns.
    resize(1040, 600);
}

// The child widgets are deleted by the base class after this body, when the window's own members
// no longer exist.
TBirdRegisterWindow::~TBirdRegisterWindow()
{
    // The dialog hides as it goes: a field's leaving must not reach a window half gone.
    MemNoEdit->disconnect(this);
    SexEdit->disconnect(this);
}

QWidget* TBirdRegisterWindow::buildEntry()
{
    auto* entry = new QWidget(this);
    auto* grid = new QGridLayout(entry);
    int row = 0;
    // Puts caption, field and note in columns 0, 1 and 2 of the next row. Rows added without it
    // must raise `row` themselves, or the next line lands on top of them.
    const auto line = [&](const QString& caption, QWidget* field, const QString& note = {}) {
        grid->addWidget(new QLabel(caption, entry), row, 0);
        grid->addWidget(field, row, 1);
        if (!note.isEmpty())
            grid->addWidget(new QLabel(note, entry), row, 2);
        ++row;
    };

    MemberDBLookupComboBox = ui::named<ui::LookupList>(entry, "MemberDBLookupComboBox");
    // The list shows `MemberName` but hands on `MemNo`, which is what
    // MemberDBLookupComboBoxClick() receives.
    MemberDBLookupComboBox->bind(m_memberSource, "MemberName", "MemNo");
    registers::keepRoomFor(*MemberDBLookupComboBox, registers::membersTable, "MemberName");
    line(QStringLiteral("Select Member from Register"), MemberDBLookupComboBox);
    MemNoEdit = entryField(entry, "MemNoEdit", 10);
    line(QStringLiteral("Member Code"), MemNoEdit);
    Label12 = ui::named<QLabel>(entry, "Label12");
    // The label starts empty and takes a different name with each bird, so room for the widest
    // name is set aside at the start.
    registers::keepRoomFor(*Label12, registers::widestValue(registers::membersTable, "MemberName"));
    line(QString(), Label12);
    LetEdit = entryField(entry, "LetEdit", 10);
    line(QStringLiteral("Letters"), LetEdit);
    YearEdit = entryField(entry, "YearEdit", 4);
    line(QStringLiteral("Year"), YearEdit);
    RingEdit = entryField(entry, "RingEdit", 8);
    line(QStringLiteral("Ring Number"), RingEdit);
    SexEdit = entryField(entry, "SexEdit", 1);
    line(QStringLiteral("Sex"), SexEdit, QStringLiteral("Only C or H"));
    ColorEdit = entryField(entry, "ColorEdit", 10);
    line(QStringLiteral("Colour"), ColorEdit);
    grid->addWidget(new QLabel(QStringLiteral("When the bird detail is changed \n"
                                              "the detail is changed in all races\n"
                                              "already flown"),
                               entry),
                    row++, 0, 1, 3);

    AddBitBtn = plainButton(entry, "AddBitBtn", QStringLiteral("Add Bird"));
    BitBtn1 = plainButton(entry, "BitBtn1", QStringLiteral("Change Bird "));
    DeleteBitBtn = plainButton(entry, "DeleteBitBtn", QStringLiteral("DELETE Selected Record"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AddBitBtn, BitBtn1, DeleteBitBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 3);

    auto* codeOnly = new QHBoxLayout;
    BitBtn5 = plainButton(entry, "BitBtn5", QStringLiteral("Change Member Code Only"));
    Edit3 = entryField(entry, "Edit3", 10);
    Edit4 = entryField(entry, "Edit4", 10);
    codeOnly->addWidget(BitBtn5);
    codeOnly->addWidget(new QLabel(QStringLiteral("From"), entry));
    codeOnly->addWidget(Edit3);
    codeOnly->addWidget(new QLabel(QStringLiteral("To"), entry));
    codeOnly->addWidget(Edit4);
    grid->addLayout(codeOnly, row++, 0, 1, 3);

    auto* closing = new QHBoxLayout;
    BitBtn2 = plainButton(entry, "BitBtn2", QStringLiteral("Transfer Birds to PideXX"));
    CompleteBitBtn = plainButton(entry, "CompleteBitBtn", QStringLiteral("Close"));
    closing->addWidget(BitBtn2);
    closing->addWidget(CompleteBitBtn);
    grid->addLayout(closing, row++, 0, 1, 3);
    return entry;
}

QFrame* TBirdRegisterWindow::buildTransferPanel()
{
    PideXXPanel = ui::named<QFrame>(this, "PideXXPanel");
    PideXXPanel->setFrameShape(QFrame::Box);
    auto* layout = new QGridLayout(PideXXPanel);
    auto* heading = new QLabel(QStringLiteral("Transfer to PideXX"), PideXXPanel);
    ui::setTitleFont(*heading, 1.2);
    Edit2 = ui::named<QLineEdit>(PideXXPanel, "Edit2");
    BitBtn3 = plainButton(PideXXPanel, "BitBtn3", QStringLiteral("OK"));
    BitBtn4 = plainButton(PideXXPanel, "BitBtn4", QStringLiteral("Close"));
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Fancier Number on PideXX"), PideXXPanel), 1, 0);
    layout->addWidget(Edit2, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("The club and fancier must already exist in Pide"), PideXXPanel), 2, 0,
                      1, 2);
    layout->addWidget(new QLabel(QStringLiteral("before transfer is being done"), PideXXPanel), 3, 0, 1, 2);
    layout->addWidget(BitBtn3, 4, 0);
    layout->addWidget(BitBtn4, 4, 1);
    // Stays hidden until BitBtn2Click() asks for it. FormShow() hides it again, so a panel left
    // open at the last closing does not come back.
    PideXXPanel->hide();
    return PideXXPanel;
}

QWidget* TBirdRegisterWindow::buildRegisterView()
{
    auto* view = new QWidget(this);
    auto* layout = new QVBoxLayout(view);
    DBGrid1 = ui::named<ui::DataGrid>(view, "DBGrid1");
    DBGrid1->bind(m_birdSource,
                  {{"MemNo", {}}, {"Letters", {}}, {"Year", {}}, {"RingNo", {}}, {"Sex", {}}, {"Colour", {}}});
    // The grid's getting the focus is picked up in eventFilter(), which passes it to
    // DBGrid1Enter().
    DBGrid1->installEventFilter(this);

    auto* find = new QHBoxLayout;
    Edit1 = ui::named<QLineEdit>(view, "Edit1");
    find->addWidget(new QLabel(QStringLiteral("Find Bird"), view));
    find->addWidget(Edit1);
    auto* order = new QGroupBox(QStringLiteral("Sort Order"), view);
    auto* orderLayout = new QHBoxLayout(order);
    // The common parent makes the two radio buttons exclude each other.
    RadioButton1 = ui::named<QRadioButton>(order, "RadioButton1", QStringLiteral("MemNo"));
    RadioButton2 = ui::named<QRadioButton>(order, "RadioButton2", QStringLiteral("RingNo"));
    orderLayout->addWidget(RadioButton1);
    orderLayout->addWidget(RadioButton2);
    find->addWidget(order);

    layout->addLayout(find);
    layout->addWidget(DBGrid1, 1);
    return view;
}

void TBirdRegisterWindow::connectHandlers()
{
    // Sends each button's click to a member function through ui::guard, so a new button needs only
    // one more line below.
    const auto on = [this](QPushButton* b, void (TBirdRegisterWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    on(AddBitBtn, &TBirdRegisterWindow::AddBitBtnClick);
    on(BitBtn1, &TBirdRegisterWindow::BitBtn1Click);
    on(BitBtn5, &TBirdRegisterWindow::BitBtn5Click);
    on(DeleteBitBtn, &TBirdRegisterWindow::DeleteBitBtnClick);
    on(BitBtn2, &TBirdRegisterWindow::BitBtn2Click);
    on(BitBtn3, &TBirdRegisterWindow::BitBtn3Click);
    on(BitBtn4, &TBirdRegisterWindow::BitBtn4Click);
    on(CompleteBitBtn, &TBirdRegisterWindow::CompleteBitBtnClick);
    // textChanged also fires when the code sets the text, not just on typing; showBird() and
    // MemberDBLookupComboBoxClick() have to reckon with the emptied ring.
    connect(MemNoEdit, &QLineEdit::textChanged, this, ui::guard([this] { MemNoEditChange(); }));
    connect(MemNoEdit, &QLineEdit::editingFinished, this, ui::guard([this] { MemNoEditExit(); }));
    connect(Edit1, &QLineEdit::textChanged, this, ui::guard([this] { Edit1Change(); }));
    // Connected to clicked and not to toggled: showOrder() sets these buttons itself, and
    // setChecked() does not emit clicked, so it is not called a second time.
    connect(RadioButton1, &QRadioButton::clicked, this, ui::guard([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::clicked, this, ui::guard([this] { RadioButton2Click(); }));
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(MemberDBLookupComboBox, &ui::LookupList::picked, this,
            ui::guard([this](const QString& memNo) { MemberDBLookupComboBoxClick(memNo); }));

    auto* stepping = new ui::FieldStepping(this);
    // The round ends on the add button, and AddBitBtnClick() puts the focus back on the first
    // field, so a series of birds can be entered with the Enter key alone.
    stepping->setOrder({MemNoEdit, LetEdit, YearEdit, RingEdit, SexEdit, ColorEdit, AddBitBtn});
    stepping->setDefaultButton(AddBitBtn);
    // The ring moves on at 7 of its 8 characters, the colour at 4 of its 10.
    const std::pair<QLineEdit*, int> lengths[] = {{LetEdit, 10}, {YearEdit, 4}, {RingEdit, 7}, {SexEdit, 1},
                                                  {ColorEdit, 4}};
    for (const auto& [edit, length] : lengths)
        stepping->moveOnAtLength(edit, length);
    stepping->setCapitals(LetEdit, ui::FieldStepping::Capitals::OnLeaving);
    stepping->setCapitals(ColorEdit, ui::FieldStepping::Capitals::OnLeaving);
    stepping->setCapitals(SexEdit, ui::FieldStepping::Capitals::WhileTyping);
    stepping->setTextCheck(SexEdit, [this] { return SexEditExit(); });
    // Makes Tab go from the colour to the add button as Enter does, and not to whatever was
    // created between them.
    setTabOrder(ColorEdit, AddBitBtn);
    ui::installAquaFocus(this);
}

void TBirdRegisterWindow::FormShow()
{
    {
        // The block destroys the criteria window before the tables are opened. Its result is not
        // looked at: however it is closed, the register opens.
        TNomSpecifyWindow criteria(this);
        ui::showModal(criteria);
    }
    store::openBound(m_birds, catalogue::organisationAlias, registers::birdsTable);
    store::openBound(m_members, catalogue::organisationAlias, registers::membersTable);
    // A bookmark kept from an earlier showing belongs to a table that has been closed since, so no
    // bird counts as selected until one is clicked.
    m_selected.reset();
    PideXXPanel->hide();
    m_memberSource->refresh();
    MemberDBLookupComboBox->setCurrentIndex(-1);
    RadioButton1->setChecked(true);
    showOrder(registers::BirdOrder::Member);
    showMemberName();
    MemNoEdit->setFocus();
}

void TBirdRegisterWindow::FormClose()
{
    // From here on m_birds.isOpen() is false, which tells MemNoEditExit(), SexEditExit(),
    // Edit1Change() and eventFilter() to leave the tables alone.
    store::closeAndUnbind(m_birds);
    store::closeAndUnbind(m_members);
    m_selected.reset();
    m_birdSource->refresh();
    m_memberSource->refresh();
}

// The fields are passed by position, so their order must follow the members of
// registers::BirdDetail: member, letters, year, ring, sex, colour.
registers::BirdDetail TBirdRegisterWindow::birdOnScreen() const
{
    return {str(MemNoEdit), str(LetEdit), str(YearEdit), str(RingEdit), str(SexEdit), str(ColorEdit)};
}

// setText() also clears the modified flag of MemNoEdit, so leaving the field after a bird was
// shown does not look the member up again.
void TBirdRegisterWindow::showBird(const registers::BirdDetail& bird)
{
    // The member number first: its change empties the ring.
    MemNoEdit->setText(qs(bird.memNo));
    LetEdit->setText(qs(bird.letters));
    YearEdit->setText(qs(bird.year));
    RingEdit->setText(qs(bird.ringNo));
    SexEdit->setText(qs(bird.sex));
    ColorEdit->setText(qs(bird.colour));
}

// Order and radio button are set together, so they agree even when the code changes the order, as
// Edit1Change() does.
void TBirdRegisterWindow::showOrder(registers::BirdOrder order)
{
    registers::BirdRegister(m_birds, m_members).setOrder(order);
    (order == registers::BirdOrder::Ring ? RadioButton2 : RadioButton1)->setChecked(true);
    m_birdSource->refresh();
}

void TBirdRegisterWindow::showMemberName()
{
    // The name is that of the register's current row, not of the code typed in MemNoEdit. Call it
    // after the row has moved.
    Label12->setText(qs(registers::BirdRegister(m_birds, m_members).currentMemberName()));
}

// Tells the message first and then puts the focus where the fault can be mended. An unknown member
// leads to the list, where one can be picked; faults without a case of their own, such as an
// incomplete entry, lead to the member code.
void TBirdRegisterWindow::refuse(const registers::BirdVerdict& verdict)
{
    using registers::BirdFault;
    ui::messages().info(qs(verdict.message));
    switch (verdict.fault) {
    case BirdFault::UnknownMember:
        MemberDBLookupComboBox->setFocus();
        break;
    case BirdFault::RingNotNumber:
        RingEdit->setFocus();
        break;
    case BirdFault::BadSex:
        SexEdit->setFocus();
        break;
    case BirdFault::NotSelected:
        DBGrid1->setFocus();
        break;
    default:
        MemNoEdit->setFocus();
        break;
    }
}

void TBirdRegisterWindow::MemNoEditChange() { RingEdit->clear(); }

void TBirdRegisterWindow::MemNoEditExit()
{
    // Only after a key was pressed in the field since it got the focus, and not as the window goes.
    if (!MemNoEdit->isModified() || !m_birds.isOpen())
        return;
    // Cleared before the lookup because editingFinished can come twice for one entry, on Enter and
    // again when the focus leaves; the second then returns above.
    MemNoEdit->setModified(false);
    if (!showMember(str(MemNoEdit)))
        MemberDBLookupComboBox->setFocus();
}

void TBirdRegisterWindow::MemberDBLookupComboBoxClick(const QString& memNo)
{
    // Empties the ring through MemNoEditChange(). As setText() leaves the field unmodified,
    // MemNoEditExit() does not repeat the lookup made on the next line.
    MemNoEdit->setText(memNo);
    showMember(memNo.toStdString());
    LetEdit->setFocus();
    // As a Tab leaves it: the letters typed next replace the last bird's.
    LetEdit->selectAll();
}

// Moves the register to a member's birds and shows the name. Returns false for an unknown code,
// and the callers decide what follows: MemNoEditExit() sends the user to the member list, while a
// pick from that list needs no such step.
bool TBirdRegisterWindow::showMember(const std::string& memNo)
{
    registers::BirdRegister birds(m_birds, m_members);
    // Looked up first, so an unknown code returns before goNearest() moves the register. The name
    // is also needed below for a member who has no birds.
    const auto name = birds.memberName(memNo);
    if (!name)
        return false;
    birds.goNearest(memNo);
    showOrder(registers::BirdOrder::Member);
    // A member without birds stands before the next member's first bird: its own name, not that one's.
    Label12->setText(qs(birds.current().memNo == memNo ? birds.currentMemberName() : *name));
    return true;
}

// Gives the field's text check its answer: empty text means no objection, anything else is the
// message to show.
QString TBirdRegisterWindow::SexEditExit() const
{
    // Not as the window goes: its tables are closed by then.
    if (registers::sexAllowed(str(SexEdit)) || !m_birds.isOpen())
        return {};
    return QLatin1String(registers::badSexText);
}

void TBirdRegisterWindow::AddBitBtnClick()
{
    using registers::BirdFault;
    registers::BirdRegister birds(m_birds, m_members);
    // Taken before the ring field changes, so the next number is worked out from the ring that was
    // added.
    const registers::BirdDetail bird = birdOnScreen();
    const registers::BirdVerdict verdict = birds.add(bird, nullptr);
    if (verdict.ok()) {
        // After ring 100 is added the field holds 101, and the other fields stay as they are,
        // ready for the next bird of the series.
        RingEdit->setText(qs(registers::nextRingNumber(bird.ringNo)));
    } else {
        refuse(verdict);
        // A bird on file or an incomplete entry still shows where the typed ring would stand.
        const bool showsNearest = verdict.fault == BirdFault::RegisteredForMember
            || verdict.fault == BirdFault::RegisteredByOther || verdict.fault == BirdFault::Incomplete;
        // For an unknown member, a bad ring or a bad sex the register stays where it is and the
        // focus stays where refuse() put it.
        if (!showsNearest)
            return;
    }
    // After a successful add this reads the raised number: with 100 added, the register goes to
    // where 101 would stand. After a refusal the ring is still the one typed.
    birds.goNearest(str(MemNoEdit), str(RingEdit), str(LetEdit));
    showOrder(registers::BirdOrder::Member);
    MemNoEdit->setFocus();
}

void TBirdRegisterWindow::BitBtn1Click()
{
    const ui::SavedCursor hourglass;
    registers::BirdRegister birds(m_birds, m_members);
    registers::SelectedBird changed;
    // The bird to alter comes from m_selected and its new detail from the fields. Moving about in
    // the register since the click therefore does not alter which bird is meant.
    const registers::BirdVerdict verdict = birds.change(m_selected, birdOnScreen(), &changed);
    if (!verdict.ok()) {
        refuse(verdict);
        return;
    }
    // The selection now carries the detail as changed, so a second change straight afterwards
    // starts from that and not from the old one.
    m_selected = changed;
    m_birdSource->refresh();
}

// Works from its own two fields, Edit3 and Edit4, whatever bird is selected or typed. That is why
// a refusal is told here and not through refuse(), which would move the focus to the entry fields.
void TBirdRegisterWindow::BitBtn5Click()
{
    registers::BirdRegister birds(m_birds, m_members);
    registers::BirdVerdict verdict;
    {
        // The block ends the hourglass before a message waits for an answer. The grid is shown
        // afresh even when the change was refused.
        const ui::SavedCursor hourglass;
        verdict = birds.changeMemberCode(str(Edit3), str(Edit4));
        showOrder(registers::BirdOrder::Member);
    }
    if (!verdict.ok()) {
        ui::messages().info(qs(verdict.message));
        Edit4->setFocus();
        return;
    }
    ui::messages().info(QLatin1String(registers::memberCodeChangedText));
}

void TBirdRegisterWindow::DeleteBitBtnClick()
{
    // Deletes the row the register stands on, which need not be the bird in the fields. What comes
    // back becomes the new selection and fills the fields; with nothing returned, the fields are
    // emptied and no bird is selected.
    m_selected = registers::BirdRegister(m_birds, m_members).deleteCurrent();
    showBird(m_selected ? m_selected->stored : registers::BirdDetail{});
    showMemberName();
    m_birdSource->refresh();
}

void TBirdRegisterWindow::DBGrid1CellClick()
{
    // Read once and used for both the fields and the selection, so the two start out the same.
    const registers::BirdDetail bird = registers::BirdRegister(m_birds, m_members).current();
    showBird(bird);
    // The bookmark is taken while the register still stands on the clicked row; a later search or
    // member lookup moves the register but not the selection.
    m_selected = registers::SelectedBird{m_birds.bookmark(), bird};
    showMemberName();
    MemNoEdit->setFocus();
}

// The register may have moved since the label was last written, by a ring search for example, so
// the name is read again.
void TBirdRegisterWindow::DBGrid1Enter() { showMemberName(); }

bool TBirdRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Guarded because an exception must not escape from a Qt event handler. The event is only
    // watched: it goes on to the base class either way.
    if (watched == DBGrid1 && event->type() == QEvent::FocusIn && m_birds.isOpen())
        ui::runGuarded([this] { DBGrid1Enter(); });
    return ui::FormDialog::eventFilter(watched, event);
}

void TBirdRegisterWindow::Edit1Change()
{
    if (!m_birds.isOpen())
        return;
    // Remembers whether the grid must change to ring order. The first character typed in member
    // order does so through showOrder(), which checks RadioButton2; from the next one on only the
    // row moves, without a full refresh.
    const bool reorder = !RadioButton2->isChecked();
    registers::BirdRegister(m_birds, m_members).findRing(str(Edit1));
    if (reorder)
        showOrder(registers::BirdOrder::Ring);
    else
        m_birdSource->rowMoved();
}

void TBirdRegisterWindow::RadioButton1Click() { showOrder(registers::BirdOrder::Member); }

void TBirdRegisterWindow::RadioButton2Click() { showOrder(registers::BirdOrder::Ring); }

// Only opens the panel; the transfer itself waits for its OK button, BitBtn3Click().
void TBirdRegisterWindow::BitBtn2Click()
{
    PideXXPanel->show();
    PideXXPanel->raise();
    Edit2->setFocus();
}

void TBirdRegisterWindow::BitBtn3Click()
{
    registers::PigeonTransfer outcome;
    {
        const ui::SavedCursor hourglass;
        // The transfer works on the window's own table, starting at the row it stands on, so the
        // grid is told of a moved row afterwards.
        outcome = registers::transferToPide(m_birds, registers::pideFolder(ui::shared().baseFolder), str(Edit2));
    }
    m_birdSource->rowMoved();
    for (const auto& text : outcome.messages())
        ui::messages().info(qs(text));
    // A bad fancier number leaves the panel open for correction. Any other result closes it once
    // its messages have been shown.
    if (outcome.result == registers::PigeonTransfer::Result::BadFancierNumber) {
        Edit2->setFocus();
        return;
    }
    PideXXPanel->hide();
}

void TBirdRegisterWindow::BitBtn4Click() { PideXXPanel->hide(); }

void TBirdRegisterWindow::CompleteBitBtnClick() { close(); }
