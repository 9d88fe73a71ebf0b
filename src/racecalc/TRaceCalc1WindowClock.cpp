// The clock and release details of "Calculate Races": adding a clock detail,
// storing the release details, choosing and deleting a detail in the grid, and
// the time fields and date pickers of "Add Clock Detail".
#include "TRaceCalc1Window.h"

#include "bird_line.h"
#include "clock_detail_choice.h"
#include "clock_detail_entry.h"

#include "clocks/window_controls.h"
#include "store/value.h"
#include "ui/colours.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/messages.h"
#include "ui/shared_values.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QColor lime(0, 255, 0);

// Clock details keep their dates as numeric day values, so the four pickers go through this one
// conversion before they reach racecalc::addClockDetail.
double dayOf(const QDate& date) { return store::encodeDate(date.year(), date.month(), date.day()); }

}

// Puts the entry fields at their starting values: start 21:00:00 yesterday, release 08:00:00, stop
// 19:00:00 today and night 00:00:00. The prefixes S, P, R and N of the fields stand for start,
// stop, release and night, as AddClockBitBtnClick reads them. The presets are plain texts and can
// be typed over.
void TRaceCalc1Window::presetClockEntry()
{
    const std::pair<QLineEdit*, const char*> presets[] = {
        {SHEdit, "21"}, {SMEdit, "00"}, {SSEdit, "00"}, {PHEDit, "19"}, {PMEdit, "00"}, {PSEDit, "00"},
        {RHEdit, "08"}, {RMEdit, "00"}, {RSEdit, "00"}, {NHEdit, "00"}, {NMEdit, "00"}, {NSEdit, "00"}};
    for (const auto& [field, text] : presets) {
        // A preset is two characters long, which is what makes TimeEditChange move the focus on.
        // With the signals held back, filling the twelve fields does not send the focus from one
        // to the next.
        const QSignalBlocker quiet(field);
        field->setText(QLatin1String(text));
    }
    for (ui::FlagLabel* label : {Label123, Label124, Label125, Label126, Label127, Label128, Label129, Label130,
                                 Label131, Label132, Label133, Label134})
        label->clear();
    // The date is read once, so the pickers agree with each other even if midnight passes while
    // they are being set.
    const QDate today = QDate::currentDate();
    BasketDatePicker->setDate(today.addDays(-1));
    for (QDateEdit* picker : {ReleaseDatePicker, EndClockDatePicker, BirdClockedDatePicker})
        picker->setDate(today);
}

// Makes a detail the one in use, or none with std::nullopt. m_clockInUse is what selectionComplete
// later hands to the check of a bird, so the labels and that member have to change together, and
// this is the place that does both. Without a detail five labels are emptied, but Label146 is left
// out and keeps the release it last showed.
void TRaceCalc1Window::useClockDetail(const std::optional<racecalc::ClockDetailInUse>& detail)
{
    m_clockInUse = detail;
    if (!detail) {
        for (QLabel* label : {Label53, Label56, Label57, Label58, Label78})
            label->clear();
        return;
    }
    const racecalc::ClockLabelTexts texts = racecalc::labelTexts(*detail);
    Label53->setText(QString::fromStdString(texts.start));
    Label56->setText(QString::fromStdString(texts.stop));
    Label57->setText(QString::fromStdString(texts.clockedDate));
    Label58->setText(QString::fromStdString(texts.night));
    Label78->setText(QString::fromStdString(texts.releaseTime));
    Label146->setValue(QString::fromStdString(texts.release));
}

// Reads the twelve time fields and four dates into one entry and lets racecalc::addClockDetail
// judge and store it. Nothing happens without a race. An unreadable entry ends with its message
// and leaves the panels as they are; the other results end with Panel5 raised, after a message
// where the detail was not added.
void TRaceCalc1Window::AddClockBitBtnClick()
{
    if (m_race.name.empty())
        return;
    const auto fields = [](QLineEdit* h, QLineEdit* m, QLineEdit* s) {
        return racecalc::TimeFields{h->text().toStdString(), m->text().toStdString(), s->text().toStdString()};
    };
    racecalc::NewClockDetail entry;
    entry.start = fields(SHEdit, SMEdit, SSEdit);
    entry.release = fields(RHEdit, RMEdit, RSEdit);
    entry.stop = fields(PHEDit, PMEdit, PSEDit);
    entry.night = fields(NHEdit, NMEdit, NSEdit);
    entry.startDate = dayOf(BasketDatePicker->date());
    entry.releaseDate = dayOf(ReleaseDatePicker->date());
    entry.stopDate = dayOf(EndClockDatePicker->date());
    entry.clockedDate = dayOf(BirdClockedDatePicker->date());
    // The captions go back to maroon before the result is known, so the lime and red left by the
    // pickers are gone after a refused entry too.
    for (QLabel* caption : {Label17, Label21, Label19, Label18})
        clocks::setTextColour(caption, ui::maroon);

    const racecalc::ClockDetailAdding adding = racecalc::addClockDetail(ClockRaceTable, database, m_race, entry);
    m_clockSource->refresh();
    if (adding.result == racecalc::ClockDetailResult::Unreadable) {
        tell(adding.message);
        return;
    }
    if (adding.result == racecalc::ClockDetailResult::Added) {
        // A detail just stored becomes the one in use at once, without a click on it in the grid.
        useClockDetail(racecalc::ClockDetailInUse::of(adding.added));
        Label49->setValue(QString::fromStdString(race::dateText(adding.added.releaseDate)));
        // Both counts have to be there before Panel14 comes up. With 12 members and 0 pigeons, for
        // example, a club race gets the request for the counts and Panel2, while a race at another
        // level passes on without a word.
        if (adding.counts.members != 0 && adding.counts.pigeons != 0) {
            bringToFront(Panel14);
        } else if (level() == race::Level::Club) {
            tell(racecalc::countsNeededText);
            bringToFront(Panel2);
        }
    } else {
        tell(adding.message);
    }
    bringToFront(Panel5);
}

// Stores weather, wind and the two counts for the race. The last argument tells whether Label51
// holds a club, which showMember fills in, so it is false until a member with a club has been
// loaded. Messages are told whether or not the details were stored, and the focus is moved last,
// to the field that the storing names.
void TRaceCalc1Window::ReleaseBitBtnClick()
{
    if (m_race.name.empty())
        return;
    const racecalc::ReleaseDetails entry{WeatherEdit->text().toStdString(), WindEdit->text().toStdString(),
                                         MemberEdit->text().toStdString(), PigeonEdit->text().toStdString()};
    const racecalc::ReleaseStoring storing = racecalc::storeReleaseDetails(
        ClockRaceTable, database, m_race, level(), entry, !Label51->text().isEmpty());
    for (const std::string& message : storing.messages)
        tell(message);
    if (storing.stored) {
        m_clockSource->refresh();
        bringToFront(Panel14);
    }
    switch (storing.focus) {
    case racecalc::ReleaseField::Members: focusField(MemberEdit); break;
    case racecalc::ReleaseField::Birds: focusField(PigeonEdit); break;
    case racecalc::ReleaseField::BirdsShipped: focusField(ShipEdit); break;
    case racecalc::ReleaseField::None: break;
    }
}

// Takes the row the table stands on as the detail in use and copies it to the edits and the choice
// labels. While Label102 carries the busy flag, Panel6 is not raised and the focus is not moved;
// Panel11 comes up in both cases.
void TRaceCalc1Window::ClockDetailDBGridCellClick()
{
    if (!ClockRaceTable.hasRow())
        return;
    const race::ClockDetailValues clicked = race::ClockDetailValues::ofClockDetail(ClockRaceTable);
    useClockDetail(racecalc::ClockDetailInUse::of(clicked));
    showClockDetailEdits(ClockRaceTable, false);   // the edits of "Change Clock Detail"
    showClockChoice(racecalc::clockChoiceTexts(race::ClockDetailKey::ofClockDetail(ClockRaceTable)));
    if (!Label102->is(QLatin1String(busyFlag))) {
        bringToFront(Panel6);
        focusField(ShipEdit);
    }
    bringToFront(Panel11);
}

void TRaceCalc1Window::showClockChoice(const racecalc::ClockChoiceTexts& detail)
{
    const std::pair<ui::FlagLabel*, const std::string*> labels[] = {
        {Label123, &detail.start},       {Label124, &detail.stop}, {Label125, &detail.release},
        {Label126, &detail.clockedDate}, {Label127, &detail.night}};
    for (const auto& [label, text] : labels)
        label->setValue(QString::fromStdString(*text));
}

// Deletes the row the table stands on without asking first, and does nothing on an empty table.
void TRaceCalc1Window::BitBtn14Click()
{
    if (!ClockRaceTable.hasRow())
        return;
    ClockRaceTable.deleteRow();
    m_clockSource->refresh();
}

void TRaceCalc1Window::Panel2Exit() { bringToFront(Panel14); }

// The preset hour goes as soon as the field is entered, so the new hour is typed into an empty
// field. TimeEditExit turns a field left empty into "00", not back into the preset "08".
void TRaceCalc1Window::RHEditEnter() { RHEdit->clear(); }

// Night fields follow their own rule in racecalc::leaveNightField. In the other fields just an
// empty text is replaced, so a single "7" stays "7".
void TRaceCalc1Window::TimeEditExit(QLineEdit* edit)
{
    const bool night = edit == NHEdit || edit == NMEdit || edit == NSEdit;
    const std::string typed = edit->text().toStdString();
    const QSignalBlocker quiet(edit);   // what a field is left with is not typing: the focus stays put
    if (night)
        edit->setText(QString::fromStdString(racecalc::leaveNightField(typed)));
    else if (typed.empty())
        edit->setText(QStringLiteral("00"));
}

// Moves on once two characters stand in a field: "21" in SHEdit takes the focus to SMEdit. The
// seconds fields have no step of their own, so the focus stays there and does not run over into
// the next time.
void TRaceCalc1Window::TimeEditChange(QLineEdit* edit)
{
    const std::pair<QLineEdit*, QLineEdit*> steps[] = {{SHEdit, SMEdit}, {SMEdit, SSEdit}, {RHEdit, RMEdit},
                                                      {RMEdit, RSEdit}, {PHEDit, PMEdit}, {PMEdit, PSEDit},
                                                      {NHEdit, NMEdit}, {NMEdit, NSEdit}};
    if (edit->text().size() < 2)
        return;
    for (const auto& [from, to] : steps)
        if (from == edit)
            focusField(to);
}

// The last return serves BirdClockedDatePicker, and would also catch a picker added later without
// its own test here.
QLabel* TRaceCalc1Window::captionOf(QDateEdit* picker) const
{
    if (picker == BasketDatePicker)
        return Label17;
    if (picker == ReleaseDatePicker)
        return Label21;
    if (picker == EndClockDatePicker)
        return Label18;
    return Label19;
}

// The caption's colour follows its picker: lime while the calendar is open, red once it has been
// closed, and maroon again when AddClockBitBtnClick takes the entry.
void TRaceCalc1Window::PickerDropDown(QDateEdit* picker) { clocks::setTextColour(captionOf(picker), lime); }

void TRaceCalc1Window::PickerCloseUp(QDateEdit* picker) { clocks::setTextColour(captionOf(picker), Qt::red); }
