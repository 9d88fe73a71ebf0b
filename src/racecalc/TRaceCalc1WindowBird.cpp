// The bird line of "Calculate Races": the checks of each field as it changes, is
// entered and is left, the time-only bird, and leaving the seconds, which enters
// the bird. A number the member has several birds of takes no clock time until
// the bird is picked in the list at the left. The checks rest while another part loads a bird into the line
// ("Lookup") or the clock import fills it.
#include "TRaceCalc1Window.h"

#include "bird_entry.h"
#include "bird_line.h"
#include "calc_tables.h"
#include "member_entry.h"

#include "race/sec_frac.h"
#include "registers/TBirdWindow.h"
#include "registers/bird_registration.h"
#include "registers/bird_warning.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using ui::str;

// Empties a field whose text was refused, without reacting to its own emptying.
void empty(QLineEdit* field)
{
    // clear() emits textChanged, which would run the field's change handler a second time from
    // inside itself.
    const QSignalBlocker quiet(field);
    field->clear();
}

// The text a field is left with ("07", capitals): not typing, so the field's
// change reactions (moving the focus on) stay quiet.
void settle(QLineEdit* field, const QString& text)
{
    const QSignalBlocker quiet(field);
    field->setText(text);
}

}

bool TRaceCalc1Window::lookingUp() const { return Label84->is(QLatin1String(lookupFlag)); }

bool TRaceCalc1Window::fieldsQuiet() const
{
    return lookingUp() || racecalc::importsClocks(m_clockImportMode);
}

// The texts are copied as they stand, unchecked, so the line is a snapshot: a field changed
// afterwards does not reach it. Settle a field before calling this, as SekEditExit does with the
// seconds and their fraction.
racecalc::BirdLine TRaceCalc1Window::birdLine() const
{
    racecalc::BirdLine line;
    line.memNo = str(MemNoEdit);
    line.ringNo = str(RingEdit);
    line.letters = str(LetEdit);
    line.year = str(YearEdit);
    line.colour = str(ColorEdit);
    line.sex = str(SexEdit);
    line.hours = str(UurEdit);
    line.minutes = str(MinEdit);
    line.seconds = str(SekEdit);
    line.secFrac = str(Edit4);
    line.variation = str(VariationEdit);
    line.distance = str(DistanceEdit);
    line.birdsShipped = str(ShipEdit);
    return line;
}

racecalc::EntryRace TRaceCalc1Window::entryRace() const
{
    // The values are matched by position to EntryRace's members, so their order must follow that
    // struct. Label59 and Label49 are read back as data here: changing what they show changes what
    // the bird check and the recording receive.
    return {Label59->text().toStdString(), level(), m_settings, Label49->text().toStdString(), m_raceBasketed};
}

racecalc::EntryMember TRaceCalc1Window::entryMember() const
{
    return {Label36->text().toStdString(), Label39->text().toStdString(), Label64->text().toStdString()};
}

void TRaceCalc1Window::RingEditEnter()
{
    if (fieldsQuiet())
        return;
    bringToFront(Panel10);
    SpecialTable.setIndexName("");
    SpecialTable.first();
    if (SpecialTable.hasRow()) {
        // A first row with a ring number means the list holds birds, and the row goes to the one
        // named by Label9 and the line. A first row without a number is a blank one and is deleted
        // before a new ring is typed.
        if (!SpecialTable.asString("RingNo").empty()) {
            // The values follow the primary index, chosen by the empty index name: position first,
            // then letters, year and ring number. showMemberBirdsAt searches the same index by
            // position alone.
            SpecialTable.findKey({Label9->text().toLongLong(), str(LetEdit), str(YearEdit), str(RingEdit)});
            m_memberBirdSource->rowMoved();
        } else {
            SpecialTable.deleteRow();
            m_memberBirdSource->refresh();
        }
    }
    if (ColorEdit->text() == QLatin1String(racecalc::timeColour))
        timeOnlyBird();
}

void TRaceCalc1Window::timeOnlyBird()
{
    // The array below keeps a pointer into this string, so it must stay alive and unchanged until
    // the loop has run.
    const std::string ringNo = racecalc::timeOnlyRingNo(database, m_race.name, str(MemNoEdit));
    const std::pair<QLineEdit*, const char*> fields[] = {
        {RingEdit, ringNo.c_str()}, {LetEdit, racecalc::timeOnlyLetters}, {YearEdit, racecalc::timeOnlyYear}};
    for (const auto& [field, text] : fields) {
        // Without the blocker the letters would be checked as if typed, and a year of 4 characters
        // would move the focus to the colour.
        const QSignalBlocker quiet(field);
        field->setText(QString::fromStdString(text));
    }
    focusField(UurEdit);
}

void TRaceCalc1Window::RingEditChange()
{
    if (fieldsQuiet() || ColorEdit->text() == QLatin1String(racecalc::timeColour))
        return;
    const std::string ringNo = str(RingEdit);
    if (!m_ringGuess.looksUp(str(MemNoEdit), ringNo))
        return;
    if (racecalc::ringRefused(ringNo)) {
        tell(racecalc::figuresOnlyText);
        empty(RingEdit);
        return;
    }
    // The search moves the row of RegTable, so the grids of offered birds are told whether or not
    // a bird was found.
    const racecalc::RingFound found = racecalc::findRing(RegTable, str(MemNoEdit), ringNo);
    m_offeredSource->rowMoved();
    m_ringGuess.clear();   // the focus passes "Hours" while the line fills: no guess yet
    if (found.match != racecalc::RingMatch::None) {
        // These texts are set with signals on, so the change handlers run as the line fills: a
        // year of 4 characters moves the focus to the colour, and a one-letter sex moves it to the
        // hours, which runs UurEditEnter.
        LetEdit->setText(QString::fromStdString(found.bird.letters));
        YearEdit->setText(QString::fromStdString(found.bird.year));
        ColorEdit->setText(QString::fromStdString(found.bird.colour));
        SexEdit->setText(QString::fromStdString(found.bird.sex));
        Edit4->setText(QStringLiteral("00"));
        // The guess is kept once the line is complete, because tellGuessAndFocusBirdList compares
        // it with what the fields hold at that moment.
        m_ringGuess.found(found);
        if (tellGuessAndFocusBirdList())
            return;
        focusField(UurEdit);
    }
    // Eight characters is the length limit buildEntry gives the field, so nothing more can be
    // typed.
    if (RingEdit->text().size() == 8)
        focusField(LetEdit);
}

bool TRaceCalc1Window::tellGuessAndFocusBirdList()
{
    // Asked on entering the hours, minutes and seconds, and again in SekEditExit before the bird
    // is checked, so a bird taken from several of the same number is not recorded until the user
    // has settled which one it is.
    if (!m_ringGuess.holds(birdLine()))
        return false;
    tell(racecalc::moreThanOneBirdText);
    bringToFront(Panel10);
    focusField(MemberDBGrid);
    return true;
}

void TRaceCalc1Window::LetEditEnter()
{
    if (fieldsQuiet())
        return;
    if (RingEdit->text().isEmpty()) {
        tell(racecalc::ringNeededText);
        focusField(RingEdit);
    }
}

void TRaceCalc1Window::LetEditChange()
{
    if (fieldsQuiet())
        return;
    if (racecalc::lettersRefused(str(LetEdit))) {
        tell(racecalc::lettersOnlyText);
        empty(LetEdit);
        return;
    }
    if (LetEdit->text().size() == 10)
        focusField(YearEdit);
}

void TRaceCalc1Window::LetEditExit()
{
    if (lookingUp())
        return;
    settle(LetEdit, LetEdit->text().toUpper());   // also while the clock import fills the line
    if (fieldsQuiet())
        return;
    if (LetEdit->text().isEmpty()) {
        tell(racecalc::lettersNeededText);
        keepFocus(LetEdit);
        return;
    }
    takeRetypedBird();
}

void TRaceCalc1Window::YearEditChange()
{
    if (fieldsQuiet())
        return;
    // "2026" moves on, while "26" waits for the user to leave the field. With no ring number the
    // focus stays here.
    if (YearEdit->text().size() == 4 && !RingEdit->text().isEmpty())
        focusField(ColorEdit);
}

void TRaceCalc1Window::YearEditExit()
{
    if (fieldsQuiet())
        return;
    if (YearEdit->text().isEmpty()) {
        tell(racecalc::yearNeededText);
        keepFocus(YearEdit);
        return;
    }
    takeRetypedBird();
}

void TRaceCalc1Window::takeRetypedBird()
{
    const auto bird = m_ringGuess.retyped(RegTable, birdLine());
    // Told before the early return, since the search may have moved the table's row even when it
    // gives no bird.
    m_offeredSource->rowMoved();
    if (!bird)
        return;
    settle(ColorEdit, QString::fromStdString(bird->colour));
    settle(SexEdit, QString::fromStdString(bird->sex));
}

void TRaceCalc1Window::ColorEditChange()
{
    if (fieldsQuiet())
        return;
    // Going to the ring number runs RingEditEnter, which sees this colour and calls timeOnlyBird;
    // that fills number, letters and year and ends in the hours.
    if (ColorEdit->text() == QLatin1String(racecalc::timeColour))
        focusField(RingEdit);
    else if (ColorEdit->text().size() == 4)
        focusField(SexEdit);
}

void TRaceCalc1Window::ColorEditExit()
{
    if (!lookingUp())
        settle(ColorEdit, ColorEdit->text().toUpper());   // also while the clock import fills the line
}

void TRaceCalc1Window::SexEditChange()
{
    if (fieldsQuiet())
        return;
    if (SexEdit->text().size() == 1)
        focusField(UurEdit);
}

void TRaceCalc1Window::SexEditExit()
{
    if (fieldsQuiet())
        return;
    settleLeftField(SexEdit, racecalc::leaveSexField(str(SexEdit)));
}

bool TRaceCalc1Window::settleLeftField(QLineEdit* field, const racecalc::LeftTimeField& left)
{
    // The text is put into the field before any refusal is told, so the user sees the settled text
    // behind the message. The false result is what stops SekEditExit from recording.
    settle(field, QString::fromStdString(left.text));
    if (!left.message)
        return true;
    tell(*left.message);
    keepFocus(field);
    return false;
}

void TRaceCalc1Window::ringCheck()
{
    if (tellGuessAndFocusBirdList())
        return;
    if (const auto missing = racecalc::missingRingPart(str(RingEdit), str(LetEdit), str(YearEdit))) {
        tell(racecalc::missingRingPartText(*missing));
        // Indexed by the missing part's enum value, so the order must stay number, letters, year.
        QLineEdit* fields[] = {RingEdit, LetEdit, YearEdit};
        focusField(fields[static_cast<int>(*missing)]);
    }
}

void TRaceCalc1Window::UurEditEnter()
{
    // The guess is dealt with first, so that no registration warning is given for a bird the user
    // has not yet chosen.
    if (fieldsQuiet() || tellGuessAndFocusBirdList())
        return;
    if (registers::registrationRequired(m_settings.regOption)
        && ColorEdit->text() != QLatin1String(racecalc::timeColour)) {
        ui::shared().birdCheckCaller = registers::raceEntryCaller;
        const registers::BirdKey bird{str(MemNoEdit), str(LetEdit), str(YearEdit), str(RingEdit)};
        if (!registers::isRegistered(BRegTable, bird)) {
            TBirdWindow::warn(registers::raceEntryCaller, this);
            focusField(RingEdit);
        }
    }
    ringCheck();
}

void TRaceCalc1Window::UurEditChange()
{
    if (fieldsQuiet())
        return;
    // "07" jumps to the minutes at the second figure; a single "7" stays until the field is left,
    // and UurEditExit then settles it.
    if (UurEdit->text().size() == 2)
        focusField(MinEdit);
}

void TRaceCalc1Window::UurEditExit()
{
    if (fieldsQuiet())
        return;
    settleLeftField(UurEdit, racecalc::leaveClockField(str(UurEdit), racecalc::ClockPart::Hours));
}

void TRaceCalc1Window::MinEditEnter()
{
    if (!fieldsQuiet())
        ringCheck();
}

void TRaceCalc1Window::MinEditChange()
{
    if (fieldsQuiet())
        return;
    if (MinEdit->text().size() == 2)
        focusField(SekEdit);
}

void TRaceCalc1Window::MinEditExit()
{
    if (fieldsQuiet())
        return;
    settleLeftField(MinEdit, racecalc::leaveClockField(str(MinEdit), racecalc::ClockPart::Minutes));
}

void TRaceCalc1Window::SekEditEnter()
{
    if (!fieldsQuiet())
        ringCheck();
}

void TRaceCalc1Window::SekEditChange()
{
    if (fieldsQuiet())
        return;
    if (SekEdit->text().size() == 2)
        focusField(RingEdit);   // which leaves the seconds and so enters the bird
}

void TRaceCalc1Window::SekEditExit()
{
    if (fieldsQuiet())
        return;
    // Leaving empty seconds fills in "00" and records nothing; the bird is entered when the field
    // is left again. The text is set quietly, because two characters would otherwise send the
    // focus to the ring number.
    if (SekEdit->text().isEmpty()) {
        settle(SekEdit, QStringLiteral("00"));
        return;
    }
    if (!settleLeftField(SekEdit, racecalc::leaveClockField(str(SekEdit), racecalc::ClockPart::Seconds)))
        return;
    // Must come before birdLine(), which reads the fraction from this field.
    Edit4->setText(QString::fromStdString(race::normalisedSecFrac(str(Edit4))));

    if (tellGuessAndFocusBirdList())
        return;
    // One snapshot serves the check, the registration and the recording, so the three work on the
    // same bird even if a message in between lets a field change.
    const racecalc::BirdLine line = birdLine();
    const racecalc::EntryRace entry = entryRace();
    const racecalc::BirdCheck check = racecalc::checkBird(database, line, entry, entryMember(), m_clockInUse);
    if (!check.bird) {
        tell(check.message);
        return;
    }
    SpeedEdit->setText(QString::fromStdString(check.bird->velocityText));
    // Asked before recording because recordBird takes the answer: a bird that may not fly is still
    // passed on, with false.
    const bool registered = mayFly(line);
    showRecorded(racecalc::recordBird(database, *check.bird, line, entry, registered).position, registered);
}

bool TRaceCalc1Window::mayFly(const racecalc::BirdLine& line)
{
    const registers::BirdKey bird{line.memNo, line.letters, line.year, line.ringNo};
    if (registers::registrationRequired(m_settings.regOption))
        ui::shared().birdCheckCaller = registers::raceEntryCaller;
    const bool registered = registers::mayFly(m_settings.regOption, BRegTable, bird);
    if (!registered)
        TBirdWindow::warn(registers::raceEntryCaller, this);
    return registered;
}

void TRaceCalc1Window::showRecorded(std::int64_t position, bool registered)
{
    // RingEditEnter uses this position as the first part of its key to find the bird's row again.
    Label9->setValue(QString::number(position));
    showMemberBirdsAt(registered ? position : racecalc::enteringPos);
    for (ui::DataSource* source : {m_resultSource, m_offeredSource, m_clockSource})
        source->refresh();
}

void TRaceCalc1Window::showMemberBirdsAt(std::int64_t position)
{
    SpecialTable.setIndexName("");
    SpecialTable.findKey({position});
    m_memberBirdSource->refresh();
}
