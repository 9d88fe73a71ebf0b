// Changing and deleting clocked birds in "Calculate Races": a bird clicked in the
// result grid or in the member's birds is loaded back into the entry fields (the
// fields' own checks resting meanwhile: "Lookup"), "Delete Selected Bird" takes
// the bird out of the race and loads the member's next one, and entering
// "Existing Variation" shows the member whose variation is to change.
#include "TRaceCalc1Window.h"

#include "entry_texts.h"

#include "bird_deletion.h"
#include "bird_entry.h"
#include "bird_loading.h"
#include "calc_tables.h"
#include "member_entry.h"

#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/at_end.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using ui::qs;

// "Lookup" from here to the end of the scope, however it ends: the fields' own
// handlers rest while a load sets their texts.
class LookingUp {
public:
    explicit LookingUp(ui::FlagLabel& flag) : m_flag(flag) { m_flag.setValue(QLatin1String(TRaceCalc1Window::lookupFlag)); }
    ~LookingUp() { m_flag.clear(); }
    // A copy would clear the flag when it died, while the first object still needs it set, so
    // copying is ruled out.
    LookingUp(const LookingUp&) = delete;
    LookingUp& operator=(const LookingUp&) = delete;

private:
    ui::FlagLabel& m_flag;
};

}

// The four parts that name one bird in a race: member, letters, year and ring number. Callers
// treat an empty result (table closed, or no row in it) as nothing selected and stop without a
// message.
std::optional<racecalc::RaceRowKey> TRaceCalc1Window::resultRowKey() const
{
    if (!GebruikTable.isOpen() || !GebruikTable.hasRow())
        return std::nullopt;
    return racecalc::RaceRowKey{GebruikTable.asString("MemNo"), GebruikTable.asString("Letters"),
                                GebruikTable.asString("Year"), GebruikTable.asString("RingNo")};
}

// Keys are read from whatever race the result grid shows, but loads and deletes go to m_race.name.
// Handlers therefore call this before acting, so that a row of one race is not looked up in
// another. A closed table passes, as it shows no other race; a mismatch tells the user and returns
// false.
bool TRaceCalc1Window::resultShowsWindowsRace()
{
    if (!GebruikTable.isOpen() || GebruikTable.tableName() == m_race.name)
        return true;
    tell(racecalc::otherRaceShownText(GebruikTable.tableName()));
    return false;
}

void TRaceCalc1Window::showBirdLine(const racecalc::LoadedBird& bird)
{
    m_ringGuess.clear();   // a bird of the race, loaded: the user's own
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {LetEdit, &bird.key.letters}, {YearEdit, &bird.key.year}, {RingEdit, &bird.key.ringNo},
        {ColorEdit, &bird.colour},    {SexEdit, &bird.sex}};
    for (const auto& [field, text] : fields)
        field->setText(qs(*text));
}

// A clocked bird's variation, birds shipped, clock time, Sec Frac, velocity and clock detail.
void TRaceCalc1Window::showClockOf(const racecalc::LoadedBird& bird)
{
    VariationEdit->setText(qs(bird.clockVar));
    ShipEdit->setText(qs(bird.birdsShipped));
    // The clock time has its own method because the reload after a deletion shows it for a bird
    // without a velocity too, and picks the clock detail separately.
    showClockTime(bird);
    useClockDetail(bird.clock);
}

// Its clock time, Sec Frac and velocity.
void TRaceCalc1Window::showClockTime(const racecalc::LoadedBird& bird)
{
    const std::pair<QLineEdit*, const std::string*> fields[] = {{UurEdit, &bird.hours},
                                                                {MinEdit, &bird.minutes},
                                                                {SekEdit, &bird.seconds},
                                                                {Edit4, &bird.secFrac},
                                                                {SpeedEdit, &bird.velocityText}};
    for (const auto& [field, text] : fields)
        field->setText(qs(*text));
}

void TRaceCalc1Window::showNominations(const std::vector<std::string>& items)
{
    NominationListBox->clear();
    for (const std::string& item : items)
        NominationListBox->addItem(qs(item));
}

void TRaceCalc1Window::clearBirdLine()
{
    for (QLineEdit* field : {RingEdit, LetEdit, YearEdit, ColorEdit, SexEdit, UurEdit, MinEdit, SekEdit, Edit4,
                             SpeedEdit})
        field->clear();
    NominationListBox->clear();
}

void TRaceCalc1Window::clearMemberLine()
{
    for (QLineEdit* field : {MemNoEdit, ShipEdit, VariationEdit, DistanceEdit})
        field->clear();
    for (QLabel* label : {Label36, Label39, Label10})
        label->clear();
}

// Rebuilds the member's list after the race or the member has changed. It ends on the first row in
// position order, the order in which DBGrid3CellClick searches next; a caller wanting another row
// must move there and tell the source itself.
void TRaceCalc1Window::refillMemberBirds(const std::string& memNo)
{
    racecalc::fillMemberBirds(database, m_race.name, level(), memNo);
    SpecialTable.setIndexName("");
    SpecialTable.first();
    m_memberBirdSource->refresh();
}

void TRaceCalc1Window::resultAtVelocity(const std::optional<double>& velocity)
{
    if (!GebruikTable.isOpen())
        return;
    // The search below passes a velocity as the key, so the velocity index must be the active one.
    // The table is reopened only when it stands in another order.
    if (GebruikTable.indexName() != m_indexes.velocity) {
        GebruikTable.close();
        GebruikTable.setIndexName(m_indexes.velocity);
        GebruikTable.open();
    }
    // Without a velocity, or when no row has it, the grid falls back to the first row. The search
    // goes by velocity alone, not by ring.
    if (!velocity || !GebruikTable.findKey({*velocity}))
        GebruikTable.first();
    m_resultSource->refresh();
}

// Loads the clicked result row as a complete entry: member, bird, clock, nominations, the member's
// list and the birds on offer. The bird is loaded before any field is touched, so a failed load
// leaves the screen as it was.
void TRaceCalc1Window::DBGrid3CellClick()
{
    const std::optional<racecalc::RaceRowKey> key = resultRowKey();
    if (!key || !resultShowsWindowsRace())
        return;
    const std::optional<racecalc::LoadedBird> bird = racecalc::loadBird(database, m_race.name, level(), *key);
    if (!bird)
        return;
    store::openBound(DistanceTable, database, registers::distancesTable);   // in key order again
    bringToFront(Panel14);
    bringToFront(Panel6);
    {
        // The flag covers only the filling of the fields. The block closes before the offered
        // birds and the member's distance are looked up, so those two run with the flag cleared.
        const LookingUp quiet(*Label84);
        const auto detail =
            racecalc::birdClockDetail(database, m_race.name, *bird, racecalc::ClockTimeNote::Write);
        m_clockSource->refresh();
        if (!detail)
            tell(racecalc::noClockDetailText);
        MemNoEdit->setText(qs(bird->key.memNo));
        showBirdLine(*bird);
        Label36->setText(qs(bird->memberName));
        Label10->setText(qs(bird->memberName));
        // Velocity 0 means there is no calculated clocking to show: birds shipped and variation
        // become 0, and the clock detail found above is used, or an empty one when none was found.
        if (bird->velocity != 0) {
            showClockOf(*bird);
            DistanceEdit->setText(qs(bird->distanceText));
            Label39->setText(qs(bird->club));
            Label51->setText(qs(bird->clubKey));
        } else {
            ShipEdit->setText(QStringLiteral("0"));
            VariationEdit->setText(QStringLiteral("0"));
            useClockDetail(detail ? std::optional(racecalc::ClockDetailInUse::of(*detail)) : std::nullopt);
        }
        showNominations(bird->nominations);
        if (level() == race::Level::Club)
            MemberEdit->setText(QString::number(bird->clubMembers));
        refillMemberBirds(bird->key.memNo);
        // Refilling left the list on its first row, so the clicked bird is found again by
        // position, letters, year and ring number.
        SpecialTable.findKey({bird->position, bird->key.letters, bird->key.year, bird->key.ringNo});
        m_memberBirdSource->rowMoved();
    }
    racecalc::offerBirds(database, m_race.name, bird->key.memNo, m_raceBasketed);
    m_offeredSource->refresh();
    lookUpMemberDistance(bird->key.memNo, false);
}

// Loads a bird picked in the member's own list. The list already belongs to this member, so unlike
// a click in the result grid it is not refilled.
void TRaceCalc1Window::DBGrid6CellClick()
{
    if (!SpecialTable.isOpen() || !SpecialTable.hasRow() || m_race.name.empty() || !resultShowsWindowsRace())
        return;
    bringToFront(Panel14);
    bringToFront(Panel11);
    const racecalc::RaceRowKey key{SpecialTable.asString("MemNo"), SpecialTable.asString("Letters"),
                                   SpecialTable.asString("Year"), SpecialTable.asString("RingNo")};
    Label9->setValue(qs(SpecialTable.asString("Pos")));
    NominationListBox->clear();
    // Declared before the guard below, which reads it by reference: locals are destroyed in
    // reverse order, so the velocity is still alive when the guard runs. It stays empty if no bird
    // loads, which sends the result grid to its first row.
    std::optional<double> velocity;
    // However the load ends, the result grid shows the bird again in velocity order.
    const ui::AtEnd backToResult([this, &velocity] { resultAtVelocity(velocity); });
    {
        const LookingUp quiet(*Label84);
        const std::optional<racecalc::LoadedBird> bird = racecalc::loadBird(database, m_race.name, level(), key);
        if (bird) {
            velocity = bird->velocity;
            const auto detail =
                racecalc::birdClockDetail(database, m_race.name, *bird, racecalc::ClockTimeNote::Write);
            m_clockSource->refresh();
            // A bird with a velocity brings its own clock data, so a missing detail matters only
            // at velocity 0.
            if (!detail && bird->velocity == 0)
                tell(racecalc::noClockDetailText);
            showBirdLine(*bird);
            if (bird->velocity != 0) {
                showClockOf(*bird);
            } else if (detail) {
                VariationEdit->setText(QStringLiteral("0"));
                useClockDetail(racecalc::ClockDetailInUse::of(*detail));
            }
            showNominations(bird->nominations);
        } else {
            // A bird the race refused has no row: nothing of another bird or member is shown.
            clearMemberLine();
            clearBirdLine();
        }
        focusField(RingEdit);
    }
}

// The bird to delete is the result grid's row. Everything needed afterwards is gathered first: the
// key as copied text and the neighbour as ring values, since the list is refilled after the
// deletion.
void TRaceCalc1Window::Bird1DeleteBitBtnClick()
{
    const std::optional<racecalc::RaceRowKey> key = resultRowKey();
    if (!key || !resultShowsWindowsRace())
        return;
    // The neighbour in the member's list: the bird after the one selected, or the one before the last.
    std::optional<std::vector<store::Value>> neighbour;
    if (SpecialTable.isOpen() && SpecialTable.hasRow()) {
        // The walk below moves the cursor, so the selected row is remembered first and recognised
        // by its bookmark.
        const store::Bookmark at = SpecialTable.bookmark();
        std::vector<std::vector<store::Value>> rings;
        std::size_t current = 0;
        for (SpecialTable.first(); !SpecialTable.eof(); SpecialTable.next()) {
            if (SpecialTable.bookmark() == at)
                current = rings.size();
            rings.push_back({SpecialTable.value("Letters"), SpecialTable.value("Year"), SpecialTable.value("RingNo")});
        }
        // With three birds, selecting the second (current 1) gives index 2, the third. Selecting
        // the third (current 2) fails the test, 3 < 3, and gives index 1, the second. A single
        // bird has no neighbour.
        if (current + 1 < rings.size())
            neighbour = rings[current + 1];
        else if (current > 0)
            neighbour = rings[current - 1];
    }

    racecalc::deleteBird(database, m_race.name, level(), *key, m_raceBasketed);
    // The entry fields are filled from the member's first remaining row in the race; the neighbour
    // only decides where the list and the result grid stand.
    const auto first = racecalc::firstRowOfMember(database, m_race.name, key->memNo);
    const auto bird = first ? racecalc::loadBird(database, m_race.name, level(), *first) : std::nullopt;
    NominationListBox->clear();
    if (!bird) {
        // The member's last bird (or the race's) went: the entry is left empty.
        const LookingUp quiet(*Label84);
        clearMemberLine();
        clearBirdLine();
        SpecialTable.emptyTable();
        m_memberBirdSource->refresh();
        resultAtVelocity(std::nullopt);
        return;
    }
    {
        const LookingUp quiet(*Label84);
        const auto detail = racecalc::birdClockDetail(database, m_race.name, *bird, racecalc::ClockTimeNote::Leave);
        MemNoEdit->setText(qs(bird->key.memNo));
        showBirdLine(*bird);
        VariationEdit->setText(qs(bird->clockVar));
        Label36->setText(qs(bird->memberName));
        DistanceEdit->setText(qs(bird->distanceText));
        showClockTime(*bird);
        Label39->setText(qs(bird->club));
        if (bird->velocity != 0)
            useClockDetail(bird->clock);
        else
            useClockDetail(detail ? std::optional(racecalc::ClockDetailInUse::of(*detail)) : std::nullopt);
        showNominations(bird->nominations);
        MemberEdit->setText(QString::number(bird->levelMembers));
        refillMemberBirds(bird->key.memNo);
        // The neighbour is known by its ring, while the list is shown by position. The ring index
        // is switched on just long enough to read the bird's Pos from the refilled list, then the
        // list's own order returns and the row is found by that Pos. A Pos of 0 stands for not
        // found, and a failed search ends on the first row.
        if (neighbour) {
            SpecialTable.setIndexName(racecalc::memberBirdsRingIndex);
            const std::int64_t pos = SpecialTable.findKey(*neighbour) ? SpecialTable.asInteger("Pos") : 0;
            SpecialTable.setIndexName("");
            if (!SpecialTable.findKey({pos}))
                SpecialTable.first();
        }
        m_memberBirdSource->refresh();
    }
    // Taken from the row the list now stands on, so that the result grid moves to the same
    // velocity.
    std::optional<double> velocity;
    if (SpecialTable.hasRow())
        velocity = store::parseFloat(SpecialTable.asString("Velocity"));
    resultAtVelocity(velocity);
}

// The member's name is shown even when no race is chosen; the variation is read from the race, so
// it needs one. If the member has no variation there, the field keeps its text.
void TRaceCalc1Window::OldEditEnter()
{
    const std::string& memNo = ui::shared().selectedMemNo;
    if (const auto member = racecalc::findMember(MemTable, memNo))
        Label93->setText(qs(member->name));
    if (m_race.name.empty())
        return;
    if (const auto variation = racecalc::memberVariation(database, m_race.name, memNo))
        OldEdit->setText(QString::number(*variation));
}
