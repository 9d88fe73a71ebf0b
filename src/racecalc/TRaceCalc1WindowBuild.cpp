// The controls of "Calculate Races", panel by panel, and the wiring of their
// events to the window's handlers.
#include "TRaceCalc1Window.h"

#include "entry_texts.h"
#include "field_events.h"
#include "picker_width.h"

#include "clocks/clock_window_panels.h"
#include "clocks/window_controls.h"
#include "ui/aqua_focus.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/date_picker.h"
#include "ui/edit_width.h"
#include "ui/figure_box.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/panel_cover.h"
#include "ui/screen_room.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

using clocks::boundGrid;
using clocks::connectHandler;
using clocks::lineEdit;
using clocks::makeButton;
using clocks::makeLabel;
using clocks::makePanel;

namespace {

// What the panels fill: a shorter screen scrolls it.
const QSize panelsRoom(1010, 720);
// The places panels share; a panel laid on a place covers whatever was there.
const QRect leftFull(0, 0, 450, 715);
// The upper and lower places together cover leftFull: 340 high, a gap of 5, then 370 from 345 down
// to 715. Changing one height means changing the other.
const QRect leftTop(0, 0, 450, 340);
const QRect leftBottom(0, 345, 450, 370);
// The right-hand places; their grids scroll sideways to columns beyond their width.
const QRect rightTop(455, 0, 555, 300);
// Above a line along the window's foot, for the other computer's clock folder.
const QRect rightBottom(455, 305, 555, 400);

// The widest velocity the velocity box shows whole: four digits of metres (or
// yards) a minute, well past any bird's.
constexpr const char* widestVelocity = "9999.9999";
// The date a picker shows at its widest: the longest day and month names.
constexpr const char* widestDate = "Wednesday, September 16, 2026";

// A prompt over the clock details and result, in the middle of their width.
QRect centredOverRightTop(int top, QSize size)
{
    // Half of the width left over goes on each side. A prompt 280 wide gets (555 - 280) / 2 = 137,
    // so it starts at 455 + 137 = 592; one 350 wide starts at 557.
    return QRect(QPoint(rightTop.x() + (rightTop.width() - size.width()) / 2, top), size);
}

QLabel* colouredLabel(QWidget* parent, const char* name, const QColor& colour, bool bold = false)
{
    QLabel* label = clocks::namedLabel(parent, name, bold);
    clocks::setTextColour(label, colour);
    return label;
}

// The opening and closing of a picker's calendar, which the pickers do not signal.
class CalendarWatch : public QObject {
public:
    // The picker is the parent, so the watch is deleted with it and the caller need not keep the
    // pointer.
    CalendarWatch(QDateEdit* picker, std::function<void()> opened, std::function<void()> closed)
        : QObject(picker), m_opened(std::move(opened)), m_closed(std::move(closed))
    {
        // Qt gives a calendar widget only while the picker's calendar popup is on, so the picker
        // must have been set up by picker() before it is watched.
        picker->calendarWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ui::runGuarded(m_opened);
        else if (event->type() == QEvent::Hide)
            ui::runGuarded(m_closed);
        // The event is watched, not consumed: returning true would keep it from the calendar
        // itself.
        return false;
    }

private:
    std::function<void()> m_opened, m_closed;
};

QDateEdit* picker(QWidget* parent, const char* name)
{
    auto* p = ui::named<ui::DatePicker>(parent, name);
    // Must be on before a CalendarWatch is made for the picker, which asks for its calendar
    // widget.
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
    // The width is measured from a sample date written in the display format above, so a change of
    // format needs a new widestDate.
    racecalc::widenPickerToShow(*p, QString::fromLatin1(widestDate));
    return p;
}

}

// The panels are made first and their contents afterwards, because each build function lays its
// controls on a panel that must already exist. The data sources must exist before this runs, since
// the grids are handed their pointers here.
void TRaceCalc1Window::buildPanels()
{
    m_content = ui::scrollingContent(*this);
    // The fixed size keeps the panels' coordinates valid on a small screen: the content does not
    // shrink, the window scrolls over it.
    m_content->setFixedSize(panelsRoom);
    Panel1 = makePanel(m_content, "Panel1", leftFull);
    // Each pair holds the address of a window member and the object name for it, so the loop can
    // fill the member. The six panels get the same rectangle, and whichever is in front hides the
    // others.
    for (auto [panel, name] : {std::pair{&Panel2, "Panel2"}, {&Panel14, "Panel14"}, {&Panel13, "Panel13"},
                               {&Panel7, "Panel7"}, {&Panel8, "Panel8"}, {&Panel15, "Panel15"}})
        *panel = makePanel(m_content, name, leftTop);
    for (auto [panel, name] : {std::pair{&Panel4, "Panel4"}, {&Panel10, "Panel10"}, {&Panel9, "Panel9"},
                               {&Panel16, "Panel16"}, {&Panel3, "Panel3"}})
        *panel = makePanel(m_content, name, leftBottom);
    buildNominationEntry();   // Panel12 over the lower half of Panel3
    Panel11 = makePanel(m_content, "Panel11", rightTop);
    // Same rectangle as Panel11. Qt stacks a later sibling above an earlier one, so until a panel
    // is raised or lowered Panel5 lies over the result, and Panel17 below likewise lies over the
    // bird entry.
    Panel5 = makePanel(m_content, "Panel5", rightTop);
    Panel6 = makePanel(m_content, "Panel6", rightBottom);
    Panel17 = makePanel(m_content, "Panel17", rightBottom);
    // Small panels over a place: the counts' note over the release details, and
    // the prompts over the clock details and result.
    Panel30 = makePanel(m_content, "Panel30", QRect(leftTop.x() + 10, 200, 430, 90));
    // Ends at 45, above the two prompts that start at 60, so it can show together with either of
    // them. Panel26 and Panel27 overlap each other.
    Panel28 = makePanel(m_content, "Panel28", centredOverRightTop(5, QSize(280, 40)));
    Panel26 = makePanel(m_content, "Panel26", centredOverRightTop(60, QSize(350, 110)));
    Panel27 = makePanel(m_content, "Panel27", centredOverRightTop(60, QSize(350, 170)));
    // The list copies the pointers, so each panel in it must have been made by now, Panel12 by
    // buildNominationEntry. Panels 18 to 25 and 29 are left out because they are strips inside
    // Panel4, Panel5 and Panel6 and move with those.
    m_panels = {Panel1,  Panel2,  Panel14, Panel13, Panel7,  Panel8,  Panel15, Panel4,  Panel10, Panel9,
                Panel16, Panel3,  Panel12, Panel11, Panel5,  Panel6,  Panel17, Panel30, Panel28, Panel26,
                Panel27};

    buildRaceList();
    buildReleaseDetails();
    buildOptions();
    buildClockEntry();
    buildClockDetails();
    buildResult();
    buildEntry();
    buildBirdLists();
    buildNotes();
    buildFloating();
    buildFlags();
    buildBirdNominations();
    buildChanges();
    // Each panel keeps its controls out of Tab's and the mouse's way while another lies over them.
    (new ui::PanelCover(*this))->watch(*m_content, m_panels);
}

void TRaceCalc1Window::buildRaceList()
{
    auto* layout = new QVBoxLayout(Panel1);
    layout->addWidget(makeLabel(Panel1, QStringLiteral("Select Race to Calculate"), true));
    DBGrid1 = boundGrid(Panel1, "DBGrid1", m_raceSource,
                   {{"Flown", QStringLiteral("Flown")}, {"RaceName", QStringLiteral("RaceName")}});
    // The race name, as the last column, takes the width the flown date leaves.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    NewRaceAddBitBtn = makeButton(Panel1, "NewRaceAddBitBtn", "Add New Race to List");
    layout->addWidget(NewRaceAddBitBtn);
}

void TRaceCalc1Window::buildReleaseDetails()
{
    auto* layout = new QGridLayout(Panel2);
    layout->addWidget(makeLabel(Panel2, QStringLiteral("Race Detail"), true), 0, 0, 1, 2);
    layout->addWidget(makeLabel(Panel2, QStringLiteral("Release Details"), true), 1, 0, 1, 2);
    // Weather and wind are held to 30 characters; the two counts below get no limit here.
    WeatherEdit = lineEdit(Panel2, "WeatherEdit", 30);
    WindEdit = lineEdit(Panel2, "WindEdit", 30);
    MemberEdit = lineEdit(Panel2, "MemberEdit");
    PigeonEdit = lineEdit(Panel2, "PigeonEdit");
    Label51 = clocks::namedLabel(Panel2, "Label51", true);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Weather", WeatherEdit}, {"Wind", WindEdit}, {"Members", MemberEdit}, {"Birds", PigeonEdit}};
    // The two headings take rows 0 and 1, so the fields run from 2 (weather) to 5 (birds), Label51
    // lands on 6 and the button on 7. A field added to the table pushes the last two down by
    // itself.
    int row = 2;
    for (const auto& [caption, field] : rows) {
        layout->addWidget(makeLabel(Panel2, QString::fromUtf8(caption)), row, 0);
        // The row moves on here, after the caption has used the same number, which keeps caption
        // and field side by side.
        layout->addWidget(field, row++, 1);
    }
    layout->addWidget(Label51, row++, 0, 1, 2);
    ReleaseBitBtn = makeButton(Panel2, "ReleaseBitBtn", "Add Release Details");
    layout->addWidget(ReleaseBitBtn, row, 0, 1, 2);
}

void TRaceCalc1Window::buildOptions()
{
    auto* layout = new QVBoxLayout(Panel14);
    layout->addWidget(makeLabel(Panel14, QStringLiteral("Options to Choose from"), true));
    // The rows come from the option table, not from code. The header's m_options holds a handler
    // for each, so the wording in the table and the keys there belong together.
    DBGrid7 = boundGrid(Panel14, "DBGrid7", m_optionSource, {{"Option", QStringLiteral("Option")}});
    ui::setAlwaysAqua(DBGrid7);
    DBGrid7->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid7, 1);
}

void TRaceCalc1Window::buildClockEntry()
{
    auto* layout = new QVBoxLayout(Panel4);
    // Narrower sides than the other panels': the clock rows need the room.
    const QMargins sides = layout->contentsMargins();
    layout->setContentsMargins(6, sides.top(), 6, sides.bottom());
    layout->addWidget(makeLabel(Panel4, QStringLiteral("Add Clock Detail"), true));
    struct Group {
        // The struct holds addresses of window members rather than their values, since the
        // controls do not exist yet when the table is written; the loop makes each one and stores
        // it through its address.
        QFrame** panel;
        const char* panelName;
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        // A null first entry means the row has no time fields, as "Clocked", which is a date
        // alone.
        std::array<QLineEdit**, 3> edits;
        std::array<const char*, 3> editNames;
        // Null for a row without a date, as "Night Time", which is a length of time alone.
        QDateEdit** date;
        const char* dateName;
    };
    // The rows appear on the panel from top to bottom in this order.
    const Group groups[] = {
        {&Panel21, "Panel21", &Label17, "Label17", "Clock Started", {&SHEdit, &SMEdit, &SSEdit},
         {"SHEdit", "SMEdit", "SSEdit"}, &BasketDatePicker, "BasketDatePicker"},
        {&Panel22, "Panel22", &Label21, "Label21", "Birds Released", {&RHEdit, &RMEdit, &RSEdit},
         {"RHEdit", "RMEdit", "RSEdit"}, &ReleaseDatePicker, "ReleaseDatePicker"},
        {&Panel23, "Panel23", &Label18, "Label18", "Clock Stopped", {&PHEDit, &PMEdit, &PSEDit},
         {"PHEDit", "PMEdit", "PSEDit"}, &EndClockDatePicker, "EndClockDatePicker"},
        {&Panel24, "Panel24", &Label19, "Label19", "Clocked", {nullptr, nullptr, nullptr}, {}, &BirdClockedDatePicker,
         "BirdClockedDatePicker"},
        {&Panel25, "Panel25", &Label20, "Label20", "Night Time", {&NHEdit, &NMEdit, &NSEdit},
         {"NHEdit", "NMEdit", "NSEdit"}, nullptr, nullptr},
    };
    // A row is just wide enough for its caption, a time's three two-digit fields close
    // together and the longest date; the captions share the widest one's width, so
    // the fields line up.
    std::vector<QLabel*> captions;
    for (const Group& g : groups) {
        auto* panel = ui::named<QFrame>(Panel4, g.panelName);
        *g.panel = panel;
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(3);   // the longest date takes the room
        *g.caption = colouredLabel(panel, g.captionName, ui::maroon, true);
        (*g.caption)->setText(QString::fromUtf8(g.captionText));
        captions.push_back(*g.caption);
        row->addWidget(*g.caption);
        // Testing the first field is enough because a row has either three time fields or none. A
        // row with fewer would make the loop below write through a null pointer.
        if (g.edits[0]) {
            auto* time = new QHBoxLayout;
            time->setSpacing(2);
            for (std::size_t i = 0; i < g.edits.size(); ++i) {
                // The new field goes to the window's member and to the local name at once. It
                // takes 2 characters, the count at which TimeEditChange moves on from hours and
                // minutes.
                QLineEdit* part = *g.edits[i] = lineEdit(panel, g.editNames[i], 2);
                ui::widenToShow(*part, QStringLiteral("59"));
                // Must follow widenToShow, which sets the minimum width copied here. With both
                // limits equal the field cannot stretch and take room from the date.
                part->setMaximumWidth(part->minimumWidth());
                time->addWidget(part);
            }
            row->addLayout(time);
        }
        if (g.date) {
            *g.date = picker(panel, g.dateName);
            row->addWidget(*g.date, 1);
        } else {
            // With no date to take the spare width, an empty stretch does, so the night time's
            // fields stay next to their caption, in line with the rows above.
            row->addStretch(1);
        }
        layout->addWidget(panel);
    }
    // The widest caption is known only once the five are made, so this takes a second pass after
    // the loop. Measuring them instead of fixing a width keeps the alignment when a caption's text
    // or the font changes.
    int captionWidth = 0;
    for (const QLabel* caption : captions)
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    for (QLabel* caption : captions)
        caption->setMinimumWidth(captionWidth);
    AddClockBitBtn = makeButton(Panel4, "AddClockBitBtn", "Add Clock Detail");
    layout->addWidget(AddClockBitBtn);
    // Takes the spare height, so the rows stay together at the top instead of spreading over the
    // panel.
    layout->addStretch(1);
}

void TRaceCalc1Window::buildClockDetails()
{
    auto* layout = new QVBoxLayout(Panel5);
    Label79 = colouredLabel(Panel5, "Label79", Qt::red, true);
    layout->addWidget(Label79);
    ClockDetailDBGrid = boundGrid(Panel5, "ClockDetailDBGrid", m_clockSource,
                             {{"RaceName", {}}, {"ReleaseDateTime", {}}, {"BirdClockDate", {}},
                              {"StartDateTime", {}}, {"EndDateTime", {}}, {"NightTimeN", {}},
                              {"MemberNumber", {}}, {"BirdNumber", {}}});
    layout->addWidget(ClockDetailDBGrid, 1);
    // A strip inside Panel5, not one of the overlapping panels: it comes to the front and is
    // covered together with the clock details.
    Panel29 = ui::named<QFrame>(Panel5, "Panel29");
    auto* buttons = new QHBoxLayout(Panel29);
    BitBtn10 = makeButton(Panel29, "BitBtn10", "Show Race Result");
    BitBtn14 = makeButton(Panel29, "BitBtn14", "Delete Selected Clock Detail");
    buttons->addWidget(BitBtn10);
    buttons->addWidget(BitBtn14);
    layout->addWidget(Panel29);
}

void TRaceCalc1Window::buildResult()
{
    auto* layout = new QVBoxLayout(Panel11);
    // More than a heading: entryRace() reads this label's text back for each bird entered, so it
    // must hold just the value that the bird check expects.
    Label59 = colouredLabel(Panel11, "Label59", Qt::red, true);
    layout->addWidget(Label59);
    DBGrid3 = boundGrid(Panel11, "DBGrid3", m_resultSource,
                   {{"Position", {}}, {"MemberName", {}}, {"BirdClockTime", {}}, {"Velocity", {}},
                    {"ClockVar", {}}, {"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"Distance", {}},
                    {"EndClockDateTime", {}}});
    layout->addWidget(DBGrid3, 1);
    auto* buttons = new QHBoxLayout;
    Bird1DeleteBitBtn = makeButton(Panel11, "Bird1DeleteBitBtn", "Delete Selected Bird");
    BitBtn7 = makeButton(Panel11, "BitBtn7", "Close");
    buttons->addWidget(Bird1DeleteBitBtn);
    // Keeps the two buttons at opposite ends of the row, away from each other.
    buttons->addStretch(1);
    buttons->addWidget(BitBtn7);
    layout->addLayout(buttons);
}

void TRaceCalc1Window::buildEntry()
{
    auto* layout = new QVBoxLayout(Panel6);
    layout->setSpacing(2);
    // Narrower sides than the other panels', as the clock entry's: the bird line needs the room.
    const QMargins sides = layout->contentsMargins();
    layout->setContentsMargins(6, sides.top(), 6, sides.bottom());

    Panel18 = ui::named<QFrame>(Panel6, "Panel18");
    auto* member = new QGridLayout(Panel18);
    member->setContentsMargins(0, 0, 0, 0);
    // The code is held to 10 characters; the other three fields get no limit here and are checked
    // by their leaving handlers.
    MemNoEdit = lineEdit(Panel18, "MemNoEdit", 10);
    ShipEdit = lineEdit(Panel18, "ShipEdit");
    VariationEdit = lineEdit(Panel18, "VariationEdit");
    DistanceEdit = lineEdit(Panel18, "DistanceEdit");
    clocks::addCaptioned(member, 0, Panel18,
                           {{"Member Code", MemNoEdit},
                            {"Birds Shipped", ShipEdit},
                            {"Clock Variation", VariationEdit},
                            {"Distance", DistanceEdit}});
    // Label36 and Label39 show the member but are also read back by entryMember() when a bird is
    // entered, so text added for display would reach the bird check.
    Label36 = clocks::namedLabel(Panel18, "Label36", true);
    Label39 = clocks::namedLabel(Panel18, "Label39");
    // Row 2 lies below the captions and fields. The four captioned fields make four columns, and
    // each label spans two of them to give its text more room.
    member->addWidget(Label36, 2, 0, 1, 2);
    member->addWidget(Label39, 2, 2, 1, 2);
    layout->addWidget(Panel18);

    auto* clock = new QGridLayout;
    struct ClockLabel {
        const char* caption;
        QLabel** label;
        const char* name;
    };
    const ClockLabel clockLabels[] = {{"Clock Started", &Label53, "Label53"}, {"Clock Stopped", &Label56, "Label56"},
                                      {"Date Clocked", &Label57, "Label57"},  {"Night Time", &Label58, "Label58"},
                                      {"Release Time", &Label78, "Label78"}};
    int column = 0;
    for (const ClockLabel& c : clockLabels) {
        clock->addWidget(makeLabel(Panel6, QString::fromUtf8(c.caption)), 0, column);
        *c.label = clocks::namedLabel(Panel6, c.name);
        // The column moves on after the value is placed, so the caption in row 0 and its value in
        // row 1 share a column. useClockDetail fills these values.
        clock->addWidget(*c.label, 1, column++);
    }
    layout->addLayout(clock);

    DBGrid6 = boundGrid(Panel6, "DBGrid6", m_memberBirdSource,
                   {{"Pos", {}}, {"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"BirdColour", {}}, {"BirdSex", {}},
                    {"Hours", {}}, {"Minutes", {}}, {"Seconds", {}}, {"Velocity", {}}, {"Nominations", {}}});
    // The one part of this panel with a stretch factor: the member's birds take the spare height
    // while the lines above and below keep theirs.
    layout->addWidget(DBGrid6, 1);

    Panel20 = ui::named<QFrame>(Panel6, "Panel20");
    auto* line = new QGridLayout(Panel20);
    line->setContentsMargins(0, 0, 0, 0);
    line->setHorizontalSpacing(3);   // ten fields across: the gaps give the room
    // Each field at least as wide as the widest value it holds in the common case:
    // the line is short of room, and a 7-digit ring must not lose its first digit.
    // Letters and colour are shown in capitals once left, so their widest is in capitals.
    struct Field {
        QLineEdit** edit;
        const char* name;
        const char* caption;
        int maxLength;
        // Null marks the velocity, which gets a figure box sized for widestVelocity instead of an
        // ordinary field.
        const char* widest;
    };
    // The length limits go with the bird line's change handlers, which move the focus on at 8
    // characters of number, 10 of letters, 4 of year, 1 of sex and 2 of hours, minutes and
    // seconds. A limit made smaller than its handler's count would stop the focus from moving on,
    // and with the seconds the bird would no longer be entered by typing alone.
    const Field fields[] = {
        {&RingEdit, "RingEdit", "Number", 8, "2400101"}, {&LetEdit, "LetEdit", "Letters", 10, "BELG"},
        {&YearEdit, "YearEdit", "Year", 4, "2026"},      {&ColorEdit, "ColorEdit", "Colour", 0, "BLUE CHEQUER"},
        {&SexEdit, "SexEdit", "Sex", 1, "H"},            {&UurEdit, "UurEdit", "Hours", 2, "23"},
        {&MinEdit, "MinEdit", "Min", 2, "59"},           {&SekEdit, "SekEdit", "Sec", 2, "59"},
        {&Edit4, "Edit4", "Sec Frac", 2, "06"},          {&SpeedEdit, "SpeedEdit", "Velocity", 0, nullptr}};
    // The counter was used for the clock labels above and must start again for this grid.
    column = 0;
    for (const Field& f : fields) {
        line->addWidget(makeLabel(Panel20, QString::fromUtf8(f.caption)), 0, column);
        if (f.widest) {
            *f.edit = lineEdit(Panel20, f.name, f.maxLength);
            ui::widenToShow(**f.edit, QString::fromLatin1(f.widest));
        } else {
            *f.edit = ui::named<ui::FigureBox>(Panel20, f.name, QString::fromLatin1(widestVelocity));
        }
        line->addWidget(*f.edit, 1, column++);
    }
    layout->addWidget(Panel20);

    // A separate strip below the bird line, so the race list and the button do not take part in
    // the line's tight columns.
    Panel19 = ui::named<QFrame>(Panel6, "Panel19");
    auto* races = new QHBoxLayout(Panel19);
    races->setContentsMargins(0, 0, 0, 0);
    races->addWidget(makeLabel(Panel19, QStringLiteral("Races selected")));
    ComboBox1 = ui::named<QComboBox>(Panel19, "ComboBox1");
    races->addWidget(ComboBox1, 1);
    BitBtn15 = makeButton(Panel19, "BitBtn15", "Nominate Bird");
    races->addWidget(BitBtn15);
    layout->addWidget(Panel19);
}

void TRaceCalc1Window::buildBirdLists()
{
    auto* registered = new QVBoxLayout(Panel10);
    Label10 = clocks::namedLabel(Panel10, "Label10", true);
    registered->addWidget(Label10);
    // This grid and BasketDBGrid below show the same source with different columns, so they share
    // one current row: a ring number found in RingEditChange moves the row in both, whichever
    // panel is in front.
    MemberDBGrid = boundGrid(Panel10, "MemberDBGrid", m_offeredSource,
                        {{"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"Sex", {}}});
    registered->addWidget(MemberDBGrid, 1);

    auto* basketed = new QVBoxLayout(Panel9);
    basketed->addWidget(makeLabel(Panel9, QStringLiteral("Select Bird from Basket list"), true));
    BasketDBGrid = boundGrid(Panel9, "BasketDBGrid", m_offeredSource,
                        {{"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"MemberName", {}}});
    basketed->addWidget(BasketDBGrid, 1);
}

void TRaceCalc1Window::buildNotes()
{
    auto* layout = new QVBoxLayout(Panel17);
    layout->addWidget(makeLabel(Panel17, QStringLiteral("Notes on how to Calculate Races"), true));
    QStringList lines;
    // Each note is one line of the memo; joining them with line breaks keeps that division.
    for (const char* line : racecalc::calculationNotes())
        lines << QString::fromUtf8(line);
    Memo1 = ui::helpMemo(Panel17, lines.join(QLatin1Char('\n')));
    layout->addWidget(Memo1, 1);
}

void TRaceCalc1Window::buildFloating()
{
    auto* counts = new QVBoxLayout(Panel30);
    counts->addWidget(makeLabel(Panel30, QStringLiteral("Birds and Flyers only for Clubs"), true), 0,
                      Qt::AlignCenter);
    auto* choose = new QVBoxLayout(Panel28);
    choose->addWidget(makeLabel(Panel28, QStringLiteral("Select Clock Detail to Use"), true), 0, Qt::AlignCenter);
    auto* prompt = new QVBoxLayout(Panel26);
    for (const char* line : racecalc::importPrompt())
        prompt->addWidget(makeLabel(Panel26, QString::fromUtf8(line), true));
    auto* done = new QVBoxLayout(Panel27);
    // The comparison is between pointers, not texts: the first line is set in bold because it is
    // the very element front() returns. It relies on importDone() giving the same pointers on each
    // call.
    for (const char* line : racecalc::importDone())
        done->addWidget(makeLabel(Panel27, QString::fromUtf8(line), line == racecalc::importDone().front()));
    BitBtn16 = makeButton(Panel27, "BitBtn16", "Close");
    done->addWidget(BitBtn16, 0, Qt::AlignRight);
}

void TRaceCalc1Window::buildFlags()
{
    // Under the bird entry, as wide as it, for a path of some length.
    Label144 = clocks::namedLabel(m_content, "Label144");
    // QRect's bottom() is the last row inside the rectangle, 305 + 400 - 1 = 704, hence the added
    // 1: the label starts at 705 and is 720 - 704 - 1 = 15 high, filling the content to its foot.
    Label144->setGeometry(rightBottom.x(), rightBottom.bottom() + 1, rightBottom.width(),
                          panelsRoom.height() - rightBottom.bottom() - 1);
    const std::pair<ui::FlagLabel**, const char*> flags[] = {
        {&Label9, "Label9"},     {&Label48, "Label48"},   {&Label49, "Label49"},   {&Label64, "Label64"},
        {&Label80, "Label80"},   {&Label84, "Label84"},   {&Label102, "Label102"}, {&Label103, "Label103"},
        {&Label142, "Label142"}, {&Label146, "Label146"}, {&Label123, "Label123"}, {&Label124, "Label124"},
        {&Label125, "Label125"}, {&Label126, "Label126"}, {&Label127, "Label127"}, {&Label128, "Label128"},
        {&Label129, "Label129"}, {&Label130, "Label130"}, {&Label131, "Label131"}, {&Label132, "Label132"},
        {&Label133, "Label133"}, {&Label134, "Label134"}};
    // The flags belong to the window itself and not to a panel, so they get no place in a layout
    // and no panel covers them. They carry state as text: lookingUp() reads Label84, and the bird
    // entry reads Label9, Label49 and Label64.
    for (const auto& [label, name] : flags)
        *label = new ui::FlagLabel(QLatin1String(name), this);
}

// Runs after the controls are built, since each connection needs the control to exist; the field
// events object m_fields must exist as well.
void TRaceCalc1Window::connectHandlers()
{
    connectHandler(this, DBGrid1, &ui::DataGrid::cellClicked, &TRaceCalc1Window::DBGrid1CellClick);
    // Qt sends activated when the user chooses an entry and not when code changes the current one,
    // so filling the list of races does not switch the race.
    connectHandler(this, ComboBox1, &QComboBox::activated, &TRaceCalc1Window::ComboBox1Click);
    connectHandler(this, NewRaceAddBitBtn, &QPushButton::clicked, &TRaceCalc1Window::NewRaceAddBitBtnClick);
    connectHandler(this, BitBtn10, &QPushButton::clicked, &TRaceCalc1Window::BitBtn10Click);
    connectHandler(this, BitBtn7, &QPushButton::clicked, &TRaceCalc1Window::BitBtn7Click);
    connectHandler(this, BitBtn14, &QPushButton::clicked, &TRaceCalc1Window::BitBtn14Click);
    connectHandler(this, DBGrid7, &ui::DataGrid::cellClicked, &TRaceCalc1Window::DBGrid7CellClick);
    connectHandler(this, AddClockBitBtn, &QPushButton::clicked, &TRaceCalc1Window::AddClockBitBtnClick);
    connectHandler(this, ReleaseBitBtn, &QPushButton::clicked, &TRaceCalc1Window::ReleaseBitBtnClick);
    connectHandler(this, ClockDetailDBGrid, &ui::DataGrid::cellClicked,
                   &TRaceCalc1Window::ClockDetailDBGridCellClick);
    connectHandler(this, MemberDBGrid, &ui::DataGrid::cellClicked, &TRaceCalc1Window::MemberDBGridCellClick);
    connectHandler(this, BasketDBGrid, &ui::DataGrid::cellClicked, &TRaceCalc1Window::BasketDBGridCellClick);
    // Enter picks too, so a bird is picked from the keyboard where a number has several.
    connectHandler(this, MemberDBGrid, &QAbstractItemView::activated, &TRaceCalc1Window::MemberDBGridCellClick);
    connectHandler(this, BasketDBGrid, &QAbstractItemView::activated, &TRaceCalc1Window::BasketDBGridCellClick);

    // textChanged is sent for text set by code as well as for typing. The bird line therefore
    // relies on fieldsQuiet() or a signal blocker wherever it fills a field and the change handler
    // must not react.
    const std::pair<QLineEdit*, Handler> changes[] = {
        {RingEdit, &TRaceCalc1Window::RingEditChange}, {LetEdit, &TRaceCalc1Window::LetEditChange},
        {YearEdit, &TRaceCalc1Window::YearEditChange}, {ColorEdit, &TRaceCalc1Window::ColorEditChange},
        {SexEdit, &TRaceCalc1Window::SexEditChange},   {UurEdit, &TRaceCalc1Window::UurEditChange},
        {MinEdit, &TRaceCalc1Window::MinEditChange},   {SekEdit, &TRaceCalc1Window::SekEditChange}};
    for (const auto& [field, handler] : changes)
        connectHandler(this, field, &QLineEdit::textChanged, handler);

    // RingEdit has no leaving handler among these: a missing number is noticed when the letters or
    // a clock field is entered. Edit4 has none either, and its fraction is put in order as the
    // seconds are left.
    onEnter(MemNoEdit, &TRaceCalc1Window::MemNoEditEnter);
    onExit(MemNoEdit, &TRaceCalc1Window::MemNoEditExit);
    onEnter(ShipEdit, &TRaceCalc1Window::ShipEditEnter);
    onExit(ShipEdit, &TRaceCalc1Window::ShipEditExit);
    onExit(VariationEdit, &TRaceCalc1Window::VariationEditExit);
    onExit(DistanceEdit, &TRaceCalc1Window::DistanceEditExit);
    onEnter(SpeedEdit, &TRaceCalc1Window::SpeedEditEnter);
    onEnter(RingEdit, &TRaceCalc1Window::RingEditEnter);
    onEnter(LetEdit, &TRaceCalc1Window::LetEditEnter);
    onExit(LetEdit, &TRaceCalc1Window::LetEditExit);
    onExit(YearEdit, &TRaceCalc1Window::YearEditExit);
    onExit(ColorEdit, &TRaceCalc1Window::ColorEditExit);
    onExit(SexEdit, &TRaceCalc1Window::SexEditExit);
    onEnter(UurEdit, &TRaceCalc1Window::UurEditEnter);
    onExit(UurEdit, &TRaceCalc1Window::UurEditExit);
    onEnter(MinEdit, &TRaceCalc1Window::MinEditEnter);
    onExit(MinEdit, &TRaceCalc1Window::MinEditExit);
    onEnter(SekEdit, &TRaceCalc1Window::SekEditEnter);
    onExit(SekEdit, &TRaceCalc1Window::SekEditExit);
    // This field has a handler for being entered in addition to the leaving handler that the loop
    // below gives it with the other time fields.
    onEnter(RHEdit, &TRaceCalc1Window::RHEditEnter);

    for (QLineEdit* time : {SHEdit, SMEdit, SSEdit, RHEdit, RMEdit, RSEdit, PHEDit, PMEdit, PSEDit, NHEdit, NMEdit,
                            NSEdit}) {
        // The field is captured by value, since the loop variable is gone when the event comes.
        // These go to m_fields directly because the handler needs to know which field it is for,
        // and onExit() takes handlers without arguments.
        m_fields->onExit(time, [this, time] { TimeEditExit(time); });
        connect(time, &QLineEdit::textChanged, this, ui::guard([this, time] { TimeEditChange(time); }));
    }
    // Each watch is owned by its picker, so the pointer returned by new is not kept.
    for (QDateEdit* date : {BasketDatePicker, ReleaseDatePicker, EndClockDatePicker, BirdClockedDatePicker})
        new CalendarWatch(date, [this, date] { PickerDropDown(date); }, [this, date] { PickerCloseUp(date); });

    // Leaving the release details for a field of another panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Going from weather to wind stays inside Panel2 and does nothing; going from weather to a
        // clock field runs Panel2Exit. A null widget, as when the application loses the focus, or
        // a widget in another window does not count as leaving, so switching away and back does
        // not set it off.
        if (old && now && Panel2->isAncestorOf(old) && !Panel2->isAncestorOf(now) && isAncestorOf(now))
            ui::runGuarded([this] { Panel2Exit(); });
    });
    connectPanelHandlers();
    ui::installAquaFocus(this);
}

void TRaceCalc1Window::onEnter(QWidget* field, Handler handler)
{
    // The handler is a pointer to a method without arguments, called on this window. The lambda
    // keeps the window's address, so it must not be called after the window is gone.
    m_fields->onEnter(field, [this, handler] { (this->*handler)(); });
}

void TRaceCalc1Window::onExit(QWidget* field, Handler handler)
{
    // Leaving is reported by m_fields, the same object that reports entering, so both sides of a
    // move between two fields come from one place.
    m_fields->onExit(field, [this, handler] { (this->*handler)(); });
}
