// The member line of "Calculate Races": entering a member code loads the member,
// the distance to the race's station, the member's birds in the race, the birds
// offered for picking and the clock detail in use; a bird picked from the
// offered list (clicked, or Enter on it) goes into the bird line.
#include "TRaceCalc1Window.h"

#include "entry_texts.h"
#include "field_events.h"
#include "member_distance.h"
#include "member_entry.h"
#include "race_opening.h"

#include "registers/TMemberListWindow.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

QString number(std::int64_t n) { return QString::number(n); }

}

// Clears the line for the next member, so that distance, variation, birds shipped, clock and name
// of the previous one cannot be taken for the new one's. During a lookup the fields keep their
// contents; just Panel27 goes to the back.
void TRaceCalc1Window::MemNoEditEnter()
{
    sendToBack(Panel27);
    if (lookingUp())
        return;
    // The clock import walks its members itself (clock_import.h); only an import
    // ended by an error leaves its mode behind, and the member's group goes.
    if (racecalc::importsClocks(m_clockImportMode))
        Label64->clear();
    // A shared member code means that the text in the field was put there on purpose, by
    // pickMember or by selectionComplete, and has to survive the focus coming back. Without one
    // the field starts empty.
    if (ui::shared().selectedMemNo.empty())
        MemNoEdit->clear();
    for (QLineEdit* field : {ShipEdit, VariationEdit, DistanceEdit})
        field->setText(QStringLiteral("0"));
    useClockDetail(std::nullopt);
    Label36->clear();
    Label39->clear();
}

// Leaving the code field loads the member in a fixed order: details, distance, then birds with the
// clock detail. An unknown code opens the member list instead.
void TRaceCalc1Window::MemNoEditExit()
{
    // The list of the member's birds is emptied ahead of the early return, so leaving the field
    // with no code does not keep the previous member's birds on show.
    SpecialTable.emptyTable();
    m_memberBirdSource->refresh();
    const std::string memNo = MemNoEdit->text().toStdString();
    if (lookingUp() || memNo.empty())
        return;
    store::openBound(DistanceTable, database, registers::distancesTable);   // in key order again
    bringToFront(Panel11);

    const std::optional<racecalc::MemberDetails> member = racecalc::findMember(MemTable, memNo);
    if (!member) {
        pickMember();
        return;
    }
    // This has to come before loadMemberBirds, which reads the club back from Label51 to count
    // that club's members and pigeons.
    showMember(*member);
    lookUpMemberDistance(memNo, false);
    loadMemberBirds(memNo, false);
}

// Does not load the member itself. It writes the picked code into the field and puts the focus
// there, and the member is loaded when the field is left, by the same path as a typed code. With
// nothing picked, the field and the focus are left alone.
void TRaceCalc1Window::pickMember()
{
    if (auto* picker = ui::persistent<TMemberListWindow>())
        ui::showModal(*picker);
    const std::string& picked = ui::shared().selectedMemNo;
    if (picked.empty())
        return;
    MemNoEdit->setText(QString::fromStdString(picked));
    focusField(MemNoEdit);
}

// Loads the member in the field again without the field being entered or left. Unlike
// MemNoEditExit it opens no member list for an unknown code, does not raise the offered birds, and
// lets the distance of the member's last bird replace the one looked up.
void TRaceCalc1Window::reloadMember()
{
    const std::string memNo = MemNoEdit->text().toStdString();
    const std::optional<racecalc::MemberDetails> member = racecalc::findMember(MemTable, memNo);
    if (!member)
        return;
    showMember(*member);
    lookUpMemberDistance(memNo, true);
    loadMemberBirds(memNo, true);
}

// Also called by the clock import for the members it enters. Label51 is more than display:
// loadMemberBirds and ReleaseBitBtnClick read the club from it.
void TRaceCalc1Window::showMember(const racecalc::MemberDetails& member)
{
    ui::shared().selectedMemberName = member.name;
    Label64->setValue(QString::fromStdString(member.group));
    Label36->setText(QString::fromStdString(member.name));
    Label10->setText(QString::fromStdString(member.name));
    Label39->setText(QString::fromStdString(member.club));
    Label51->setText(QString::fromStdString(member.club));
}

void TRaceCalc1Window::lookUpMemberDistance(const std::string& memNo, bool reload)
{
    const racecalc::DistanceFound found = racecalc::lookUpDistance(
        database, memNo, m_station,
        reload ? racecalc::DistanceLookup::MemberReload : racecalc::DistanceLookup::MemberEntry,
        {&DistanceTable, &MemTable});
    // The details returned are not used: the call is there for MemTable, which was lent to the
    // lookup and has to be brought back to this member after its indexes were repaired.
    if (found.indexesRepaired)
        racecalc::findMember(MemTable, memNo);
    // Distance, message and focus are separate answers, so a distance can be shown together with a
    // message, and a missing distance leaves the field's text as it was.
    if (found.distance)
        DistanceEdit->setText(QString::fromStdString(store::formatFloat(*found.distance)));
    if (found.message)
        tell(*found.message);
    if (found.focusDistance)
        focusField(DistanceEdit);
}

// Fills the member's birds and the offered birds, and takes over what the last bird was entered
// with. It has to run after lookUpMemberDistance, because on a reload the bird's own distance
// overwrites the one found there.
void TRaceCalc1Window::loadMemberBirds(const std::string& memNo, bool reload)
{
    const race::Level open = level();
    const racecalc::MemberBirds birds = racecalc::fillMemberBirds(database, m_race.name, open, memNo);
    // Outside club level the two counts belong to the member's club, so they change with the
    // member. In a club race the fields keep what they hold.
    if (open != race::Level::Club) {
        const racecalc::RaceCounts counts =
            racecalc::clubCounts(database, m_race.name, open, memNo, Label51->text().toStdString());
        MemberEdit->setText(number(counts.members));
        PigeonEdit->setText(number(counts.pigeons));
    }
    if (birds.last) {
        useClockDetail(birds.last->clock);
        ShipEdit->setText(number(birds.last->birdsShipped));
        VariationEdit->setText(number(birds.last->clockVar));
        if (reload)
            DistanceEdit->setText(QString::fromStdString(store::formatFloat(birds.last->distance)));
    }
    m_memberBirdSource->refresh();

    const std::int64_t offered = racecalc::offerBirds(database, m_race.name, memNo, m_raceBasketed);
    m_offeredSource->refresh();
    // The offered birds come to the front just for a basketed race with at least one bird to
    // offer. A reload leaves the panels in the order the user has them.
    if (m_raceBasketed && offered > 0 && !reload)
        bringToFront(Panel9);
    // Runs last because the race's own details outrank the clock taken from the last bird above.
    // That clock stays in use when the race has no detail at all.
    chooseClockDetail();
}

// With no detail nothing changes, with one it is put to use without a question, and with two or
// more none is in use until a row of the grid is clicked.
void TRaceCalc1Window::chooseClockDetail()
{
    const racecalc::RaceClockDetails details = racecalc::raceClockDetails(database, m_race.name);
    if (details.first)
        useClockDetail(racecalc::ClockDetailInUse::of(*details.first));
    if (details.count <= 1)
        return;
    useClockDetail(std::nullopt);   // the release date and time of the first stay shown
    // The panels are raised in this order, so Panel28 ends on top of the other two.
    for (QWidget* panel : {Panel10, Panel5, Panel28})
        bringToFront(panel);
    // An empty distance has to be filled in first; otherwise the focus goes straight to the grid
    // where the detail is chosen. The casts give both branches one type, which the conditional
    // expression needs.
    focusField(DistanceEdit->text().isEmpty() ? static_cast<QWidget*>(DistanceEdit)
                                              : static_cast<QWidget*>(ClockDetailDBGrid));
}

// Birds shipped are not asked for while the member or pigeon count reads exactly "0": the user is
// sent to Panel2 to fill in the counts first.
void TRaceCalc1Window::ShipEditEnter()
{
    if (fieldsQuiet())
        return;
    if (MemberEdit->text() == QLatin1String("0") || PigeonEdit->text() == QLatin1String("0")) {
        bringToFront(Panel2);
        tell(racecalc::countsForClubText);
        focusField(MemberEdit);
    }
}

void TRaceCalc1Window::ShipEditExit()
{
    if (ShipEdit->text().isEmpty())
        ShipEdit->setText(QStringLiteral("0"));
}

// An empty variation becomes "0" even during a lookup, so that code reading the field finds a
// number. The step on to the ring number is left out then, as a lookup should not move the focus.
void TRaceCalc1Window::VariationEditExit()
{
    if (VariationEdit->text().isEmpty())
        VariationEdit->setText(QStringLiteral("0"));
    if (lookingUp())
        return;
    bringToFront(Panel10);
    focusField(RingEdit);
}

// Leaving the field writes the distance for this member and station. Success is silent; other
// results are told, and a missing member code also takes the focus back to MemNoEdit.
void TRaceCalc1Window::DistanceEditExit()
{
    if (lookingUp())
        return;
    const racecalc::DistanceWriting writing = racecalc::writeDistance(
        database, MemNoEdit->text().toStdString(), m_station, DistanceEdit->text().toStdString());
    if (writing.result == racecalc::DistanceWrite::Written)
        return;
    tell(writing.message);
    if (writing.result == racecalc::DistanceWrite::NoMemberCode)
        focusField(MemNoEdit);
}

void TRaceCalc1Window::MemberDBGridCellClick() { pickBird(MemberDBGrid); }

void TRaceCalc1Window::BasketDBGridCellClick() { pickBird(BasketDBGrid); }

// Both grids show picks from RegTable, so the bird comes from that table's current row whichever
// grid was clicked. The grid passed in is just repainted and freed of its selection. The focus
// ends on the hour of the clocking, the next thing to type.
void TRaceCalc1Window::pickBird(ui::DataGrid* grid)
{
    if (!RegTable.hasRow())
        return;
    // Each text set reacts as typing would, so the picked row is read first; the
    // ring picked is not looked up again (ring_lookup.h).
    m_ringGuess.picked({MemNoEdit->text().toStdString(), RegTable.asString("Letters"), RegTable.asString("Year"),
                        RegTable.asString("RingNo")});
    const std::pair<QLineEdit*, const char*> fields[] = {{RingEdit, "RingNo"}, {LetEdit, "Letters"},
                                                         {YearEdit, "Year"},   {ColorEdit, "Colour"},
                                                         {SexEdit, "Sex"}};
    // Two passes are needed: setting the first text can set off a lookup that moves RegTable, and
    // the remaining columns would then come from another bird.
    std::vector<std::pair<QLineEdit*, QString>> picked;
    for (const auto& [field, from] : fields)
        picked.emplace_back(field, QString::fromStdString(RegTable.asString(from)));
    for (const auto& [field, text] : picked)
        field->setText(text);
    grid->viewport()->update();
    focusField(UurEdit);
    grid->clearSelection();
}

// The speed is a calculated result, so the field passes the focus on to the ring number.
void TRaceCalc1Window::SpeedEditEnter() { focusField(RingEdit); }
