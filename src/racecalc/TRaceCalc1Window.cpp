// The window as a whole: showing and closing it, picking a race in the race list,
// switching back to one picked before, and the panels.
#include "TRaceCalc1Window.h"

#include "TFileNameWindow.h"
#include "calc_tables.h"
#include "entry_texts.h"
#include "field_events.h"
#include "entry_settings.h"
#include "race_opening.h"

#include "race/settled_races.h"
#include "registers/TRaceAddWindow.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/controls.h"
#include "ui/at_end.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/panel_cover.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// FormClose reads both flags: errorFlag makes it stop after closing the tables, doneFlag only
// holds back its closing message. FormShow clears both labels, so a flag lasts for one showing.
constexpr const char* errorFlag = "Error";   // Label142: the race file could not be made at a selection
constexpr const char* doneFlag = "Done";     // Label80: nor at a switch

using ui::qs;

// Hours and minutes as plain numbers ("8", "5"), a minute of 0 as "00".
void showTimeOfDay(const store::Value& value, QLineEdit* hours, QLineEdit* minutes, QLineEdit* seconds)
{
    // A value that holds no number, such as an empty field, leaves the three edits as they were
    // instead of showing midnight.
    const double* days = std::get_if<double>(&value);
    if (!days)
        return;
    const store::DateParts parts = store::decodeDateTime(*days);
    hours->setText(QString::number(parts.hour));
    minutes->setText(parts.minute == 0 ? QStringLiteral("00") : QString::number(parts.minute));
    // Stored seconds are not shown: 14:00:30 appears as "14", "00", "00".
    seconds->setText(QStringLiteral("00"));
}

void showDate(const store::Value& value, QDateEdit* picker)
{
    // As with the times, a value without a number leaves the picker on the date it had.
    if (const double* days = std::get_if<double>(&value)) {
        const store::DateParts parts = store::decodeDateTime(*days);
        picker->setDate(QDate(parts.year, parts.month, parts.day));
    }
}

}

TRaceCalc1Window::TRaceCalc1Window(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("RaceCalc1Window"));
    setWindowTitle(QStringLiteral("Calculate Races"));

    m_raceSource = new ui::DataSource(RaceListTable, this);
    m_optionSource = new ui::DataSource(OptionTable, this);
    m_clockSource = new ui::DataSource(ClockRaceTable, this);
    m_resultSource = new ui::DataSource(GebruikTable, this);
    m_memberBirdSource = new ui::DataSource(SpecialTable, this);
    m_offeredSource = new ui::DataSource(RegTable, this);
    m_nominationSource = new ui::DataSource(NomTempTable, this);
    m_typeSource = new ui::DataSource(NomTTable, this);
    m_levelSource = new ui::DataSource(NomLTable, this);
    m_stakeSource = new ui::DataSource(ProgTable, this);
    m_poolSource = new ui::DataSource(PoolTable, this);
    m_fields = new racecalc::FieldEvents(this);

    buildPanels();
    connectHandlers();

    // "Show Nomination Result" has no entry: a click on it only brings the bird entry forward.
    m_options = {
        {"Failed to Ring Out", &TRaceCalc1Window::optionFailedToRingOut},
        {"Get Member/Flyer", &TRaceCalc1Window::optionGetMember},
        {"Select Clock Detail", &TRaceCalc1Window::optionSelectClockDetail},
        {"Select Nominations", &TRaceCalc1Window::optionSelectNominations},
        {"Select a New Race", &TRaceCalc1Window::optionSelectNewRace},
        {"Release Detail for Race", &TRaceCalc1Window::optionReleaseDetail},
        {"Add New Clock Detail", &TRaceCalc1Window::optionAddClockDetail},
        {"Add/Delete Nomination", &TRaceCalc1Window::optionAddDeleteNomination},
        {"Change Clock Variation", &TRaceCalc1Window::optionChangeClockVariation},
        {"Change Clock Detail", &TRaceCalc1Window::optionChangeClockDetail},
        {"Re-Calculate Race", &TRaceCalc1Window::optionRecalculateRace},
        {"Show Race Result", &TRaceCalc1Window::optionShowRaceResult},
        {"Add Club Bird Restriction", &TRaceCalc1Window::optionClubBirdRestriction},
        {"Import Electronic Clocks", &TRaceCalc1Window::optionImportClocks},
    };
}

TRaceCalc1Window::~TRaceCalc1Window() = default;

// While no level is open the window behaves as at club level, which decides the panels shown and
// whether the organisation's name is filled in.
race::Level TRaceCalc1Window::level() const
{
    const ui::LevelInfo* open = ui::shared().level();
    return open ? open->level : race::Level::Club;
}

// Every post is on disk as it is made (the store's own rule), so no table here
// needs an after-post step of its own.
void TRaceCalc1Window::bindTables()
{
    // The race's own file is not bound here, as its name depends on the race picked;
    // openRaceTables does that for GebruikTable and Race1Table.
    const std::pair<store::Table*, const char*> tables[] = {
        {&RaceListTable, race::raceProgrammeTable},
        {&MemTable, registers::membersTable},
        {&NominationTable, registers::nominationsTable},
        {&BasketTable, registers::basketTable},
        {&BRegTable, registers::birdsTable},
        {&RegTable, racecalc::offeredBirdsTable},
        {&SpecialTable, racecalc::memberBirdsTable},
        {&OptionTable, racecalc::optionsTable},
        {&DistanceTable, registers::distancesTable},
        {&ClubLimitTable, racecalc::clubLimitsTable},
        {&NomLTable, racecalc::nominationLevelsTable},
        {&NomTTable, racecalc::nominationTypesTable},
        {&NomTempTable, racecalc::nominationCopyTable},
        {&ClockRaceTable, racecalc::clockDetailsTable},
        {&FixTable, registers::fixedInformationTable},
        {&ProgTable, racecalc::stakesCopyTable},
        {&PoolTable, racecalc::poolsCopyTable},
    };
    for (const auto& [table, name] : tables) {
        table->setDatabase(database);
        table->setTableName(name);
        table->setIndexName("");
    }
}

void TRaceCalc1Window::closeTables()
{
    // Goes beyond the tables of bindTables: the race file tables, Race5Table, RacePTable and
    // Table1 are bound elsewhere and must be let go here too.
    for (store::Table* table :
         {&RaceListTable, &MemTable, &NominationTable, &BasketTable, &BRegTable, &RegTable, &SpecialTable,
          &OptionTable, &DistanceTable, &ClubLimitTable, &NomLTable, &NomTTable, &NomTempTable, &ClockRaceTable,
          &FixTable, &GebruikTable, &Race1Table, &Race5Table, &ProgTable, &PoolTable, &RacePTable, &Table1})
        store::closeAndUnbind(*table);
}

void TRaceCalc1Window::refreshAll()
{
    for (ui::DataSource* source :
         {m_raceSource, m_optionSource, m_clockSource, m_resultSource, m_memberBirdSource, m_offeredSource,
          m_nominationSource, m_typeSource, m_levelSource, m_stakeSource, m_poolSource})
        source->refresh();
}

void TRaceCalc1Window::FormShow()
{
    // Tables are let go before they are bound again, so that nothing left open from an earlier
    // showing is rebound while in use.
    closeTables();
    bindTables();
    // Runs between binding and opening, while this window holds none of its tables open.
    racecalc::prepareShowing(database);
    // Opens fourteen of the seventeen bound tables; ClubLimitTable, ProgTable and PoolTable stay
    // closed at this point.
    for (store::Table* table : {&RaceListTable, &BRegTable, &MemTable, &NominationTable, &BasketTable, &RegTable,
                                &SpecialTable, &OptionTable, &DistanceTable, &NomLTable, &NomTTable,
                                &NomTempTable, &ClockRaceTable, &FixTable})
        table->open();
    m_settings = racecalc::readEntrySettings(database);

    Label39->setText(qs(m_settings.orgName));
    bringToFront(Panel11);
    Label36->clear();
    Label80->clear();
    Label142->clear();
    Label102->clear();   // a clock-detail change left unfinished at the last closing is over
    useClockDetail(std::nullopt);
    {
        // Signals are blocked so that these presets do not set off the handlers meant for the
        // user's typing.
        const QSignalBlocker quietSecFrac(Edit4), quietHours(UurEdit);
        Edit4->setText(QStringLiteral("00"));
        UurEdit->setText(QStringLiteral("00"));
    }
    ComboBox1->clear();
    NominationListBox1->clear();
    presetClockEntry();
    Label48->setText(qs(m_settings.orgName));
    bringToFront(Panel1);
    bringToFront(Panel17);
    // The grid stays disabled until a race is picked, in the race list or in ComboBox1; both
    // handlers enable it.
    DBGrid3->setEnabled(false);
    Label9->setValue(QStringLiteral("1"));
    Label51->setText(level() == race::Level::Club ? qs(m_settings.orgName) : QString());
    Label64->clear();

    // The race of the last showing is forgotten, so handlers do not act on it before a new one is
    // picked.
    m_race = {};
    m_station.clear();
    m_raceBasketed = false;
    refreshAll();
}

void TRaceCalc1Window::FormClose()
{
    // After a refused selection the closing step of racecalc and the message are both skipped;
    // only the tables are let go and the views refreshed.
    if (Label142->is(QLatin1String(errorFlag))) {
        closeTables();
        refreshAll();
        return;
    }
    racecalc::closeShowing(database);
    closeTables();
    refreshAll();
    // A failed switch sets the flag before it closes the window, so closeShowing still runs but
    // the user is not told to recalculate.
    if (!Label80->is(QLatin1String(doneFlag)))
        tell(racecalc::recalculateSchemesText);
}

// Opens one race file twice, by velocity for the result and by member for Race1Table, so each has
// its own order and row. m_race and m_indexes must already belong to the same race.
void TRaceCalc1Window::openRaceTables()
{
    store::openBound(GebruikTable, database, m_race.name, m_indexes.velocity);
    store::openBound(Race1Table, database, m_race.name, m_indexes.member);
}

void TRaceCalc1Window::DBGrid1CellClick()
{
    if (!RaceListTable.hasRow())
        return;
    const ui::SavedCursor hourglass;
    // Name and type are copied out of the row before anything else runs, so the key does not
    // depend on the list staying on that row.
    const registers::RaceKey key{RaceListTable.asString("RaceName"), RaceListTable.asString("RaceType")};
    DBGrid3->setEnabled(true);
    focusField(BasketDatePicker);
    m_race = key;
    ui::shared().currentRaceName = key.name;
    m_indexes = catalogue::raceIndexNames(key.name);
    // The previous race's file is let go before selectRace works on the new one; m_race and
    // m_indexes already name the new race here.
    for (store::Table* raceFile : {&GebruikTable, &Race1Table})
        store::closeAndUnbind(*raceFile);

    // However the opening ends, short of a refusal, the result shows the race in velocity order.
    bool refused = false;
    // Runs on leaving the method by any path, an exception included. It reads refused by
    // reference, so refused has to be declared before it, to outlive it.
    const ui::AtEnd velocityOrder([this, &refused] {
        if (refused)
            return;
        store::openBound(GebruikTable, database, m_race.name, m_indexes.velocity);
        m_resultSource->refresh();
    });
    const racecalc::RaceOpening opening = racecalc::selectRace(database, level(), key);
    m_raceSource->refresh();
    if (opening.result == racecalc::Opening::NameRefused || opening.result == racecalc::Opening::Refused) {
        // Set before the call below, which closes the window and its tables; otherwise the
        // velocityOrder step would open the race file again afterwards.
        refused = true;
        refusedAtSelection(opening);
        return;
    }
    if (opening.result == racecalc::Opening::NeverOpened) {
        // A race never opened is shown without its result, so the velocityOrder step must not try
        // to open a file for it.
        refused = true;
        showNeverOpened(opening);
        return;
    }
    // showRace only appends offers, so those of the race picked before have to be removed first.
    NominationListBox1->clear();
    if (opening.result == racecalc::Opening::Existing) {
        showRaceDetails(opening.race);
        showFirstClockDetail(opening);
        // Each call puts its panel above the earlier ones, so the order matters: where they
        // overlap, Panel6 ends on top and Panel14 lowest.
        for (QWidget* panel : {Panel14, Panel11, Panel4, Panel6})
            bringToFront(panel);
    } else {
        bringToFront(Panel2);
        if (level() == race::Level::Club)
            sendToBack(Panel30);
        else
            bringToFront(Panel30);
        sendToBack(Panel17);
        bringToFront(Panel5);
        bringToFront(Panel4);
        showRaceDetails(opening.race);
    }
    openRaceTables();
    showRace(opening);
    ComboBox1->addItem(qs(key.name));
    // The name just added is the last entry: with three entries the index is 2.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    // At club level a count of 0 for either members or pigeons is enough to raise Panel2; 12
    // members and 0 pigeons does so.
    if (level() == race::Level::Club && (opening.race.counts.members == 0 || opening.race.counts.pigeons == 0))
        bringToFront(Panel2);
    GebruikTable.first();
    bringToFront(Panel6);
    // The member's birds loaded for the race before are dropped, so the grid starts empty;
    // refreshAll then shows this.
    SpecialTable.emptyTable();
    refreshAll();
}

void TRaceCalc1Window::refusedAtSelection(const racecalc::RaceOpening& opening)
{
    // Only a name the rule refuses is told to be put right in Race Program.
    if (opening.result == racecalc::Opening::NameRefused)
        tell(racecalc::raceNameRefusedText);
    // Has to be set before close(), because FormClose looks at this label to decide how much of
    // the closing to do.
    Label142->setValue(QLatin1String(errorFlag));
    tell(opening.refusal);
    close();
}

void TRaceCalc1Window::showNeverOpened(const racecalc::RaceOpening& opening)
{
    // Clears the list itself because DBGrid1CellClick gets here before its own clearing; for
    // ComboBox1Click it is merely repeated.
    NominationListBox1->clear();
    showRaceDetails(opening.race);
    showRace(opening);
    m_resultSource->refresh();
    bringToFront(Panel6);
    refreshAll();
    tell(racecalc::neverOpenedText(m_race.name));
}

void TRaceCalc1Window::showRaceDetails(const racecalc::ProgrammeRow& race)
{
    WeatherEdit->setText(qs(race.weather));
    WindEdit->setText(qs(race.wind));
    MemberEdit->setText(QString::number(race.counts.members));
    PigeonEdit->setText(QString::number(race.counts.pigeons));
}

void TRaceCalc1Window::showFirstClockDetail(const racecalc::RaceOpening& opening)
{
    // A race without clock details leaves the times and dates as they stand.
    if (!opening.firstClockDetail)
        return;
    const race::ClockDetailValues& detail = *opening.firstClockDetail;
    // Filling the six hour and minute fields must not run their change handlers, which are meant
    // for entry by hand.
    const QSignalBlocker a(SHEdit), b(SMEdit), c(RHEdit), d(RMEdit), e(PHEDit), f(PMEdit);
    showTimeOfDay(detail.start, SHEdit, SMEdit, SSEdit);
    showTimeOfDay(detail.stop, PHEDit, PMEdit, PSEDit);
    showTimeOfDay(detail.release, RHEdit, RMEdit, RSEdit);
    showDate(detail.start, BasketDatePicker);
    showDate(detail.release, ReleaseDatePicker);
    showDate(detail.stop, EndClockDatePicker);
    showDate(detail.clockedDate, BirdClockedDatePicker);
    // A separate release date wins; when it is empty the day is taken from the moment of release,
    // so Label49 gets a date whenever either is filled.
    const store::Value& releaseDate = store::isEmpty(detail.releaseDate) ? detail.release : detail.releaseDate;
    Label49->setValue(qs(race::dateText(releaseDate)));
}

// What every opening leaves on the window: the race's name, station and basketing, and its offers.
void TRaceCalc1Window::showRace(const racecalc::RaceOpening& opening)
{
    Label59->setText(qs(m_race.name));
    Label79->setText(qs(m_race.name));
    m_station = opening.race.station;
    Label103->setValue(qs(m_station));
    m_raceBasketed = opening.basketed;
    for (const std::string& offer : opening.offers)
        NominationListBox1->addItem(qs(offer));
}

void TRaceCalc1Window::ComboBox1Click()
{
    const std::string name = ComboBox1->currentText().toStdString();
    if (name.empty())
        return;
    const ui::SavedCursor hourglass;
    DBGrid3->setEnabled(true);
    const racecalc::RaceOpening opening = racecalc::switchToRace(database, level(), name);
    // The list gives only a name, so the full key, with the race type, is taken from what
    // switchToRace found.
    m_race = opening.race.key;
    // Moves the race list to the same race so that both agree. The search is made only on an open
    // table, and the views are told only when the row was found.
    if (RaceListTable.isOpen() && RaceListTable.findKey({name}))
        m_raceSource->rowMoved();
    focusField(BasketDatePicker);
    ui::shared().currentRaceName = name;
    Label59->setText(qs(name));
    Label79->setText(qs(name));
    m_indexes = catalogue::raceIndexNames(name);
    for (store::Table* raceFile : {&GebruikTable, &Race1Table})
        store::closeAndUnbind(*raceFile);

    NominationListBox1->clear();
    const bool club = level() == race::Level::Club;
    if (opening.result == racecalc::Opening::Existing) {
        for (QWidget* panel : {Panel14, Panel11, Panel4, Panel6})
            bringToFront(panel);
    } else {
        bringToFront(club ? Panel2 : Panel14);
        bringToFront(Panel5);
        bringToFront(Panel4);
    }
    showRaceDetails(opening.race);
    // Tested before the check for a race file, so that a race never opened gets its own message
    // and the window stays open.
    if (opening.result == racecalc::Opening::NeverOpened) {
        showNeverOpened(opening);
        return;
    }
    if (!racecalc::hasRaceFile(opening)) {
        // The flag goes up before close(), so that FormClose leaves out its message; the note is
        // shown first, while this window is still open.
        Label80->setValue(QLatin1String(doneFlag));
        if (auto* note = ui::persistent<TFileNameWindow>())
            ui::showModal(*note);
        close();
        return;
    }
    openRaceTables();
    showRace(opening);
    if (club && (opening.race.counts.members == 0 || opening.race.counts.pigeons == 0))
        bringToFront(Panel2);
    GebruikTable.first();
    // A member already entered is loaded again now that the tables belong to the new race. Picking
    // in the race list empties the member's birds instead.
    if (!MemNoEdit->text().isEmpty())
        reloadMember();
    refreshAll();
}

void TRaceCalc1Window::NewRaceAddBitBtnClick()
{
    ui::bringForward(ui::persistent<TRaceAddWindow>());
    m_raceSource->refresh();
}

void TRaceCalc1Window::BitBtn10Click() { sendToBack(Panel5); }

void TRaceCalc1Window::BitBtn7Click() { close(); }

void TRaceCalc1Window::bringToFront(QWidget* panel)
{
    ui::showInFront(*panel);
}

void TRaceCalc1Window::sendToBack(QWidget* panel) { panel->lower(); }

// Judges by the panel's centre point alone. A panel of 200 by 100 at 0,0 has its centre at 99,49,
// so one above it that starts at x 150 does not count as covering it.
bool TRaceCalc1Window::isInFront(const QWidget* panel) const
{
    if (!panel || panel->isHidden())
        return false;
    const QPoint centre = panel->geometry().center();
    // Qt keeps child widgets in stacking order and raise() and lower() move them within this list,
    // so a later child lies above an earlier one.
    const QObjectList& stack = m_content->children();   // back to front
    // Every panel above counts, hidden or not: this window never hides a panel (it
    // raises and lowers them), so one that is hidden was hidden by the panel cover,
    // being under another in front, and still lies over this one.
    bool above = false;
    for (const QObject* child : stack) {
        if (child == panel) {
            above = true;
            continue;
        }
        const auto* other = qobject_cast<const QWidget*>(child);
        // Only the window's own panels count as cover. A child that is no widget casts to null and
        // is not found, so it is never dereferenced as long as m_panels holds no null.
        const bool placed = std::find(m_panels.begin(), m_panels.end(), other) != m_panels.end();
        if (above && placed && other->geometry().contains(centre))
            return false;
    }
    // Still false if the panel was not met in the list, that is, when it is not a direct child of
    // m_content.
    return above;
}

void TRaceCalc1Window::focusField(QWidget* field) { m_fields->focus(field); }

void TRaceCalc1Window::keepFocus(QWidget* field) { m_fields->keepFocus(field); }

void TRaceCalc1Window::tell(const std::string& text) { ui::messages().info(qs(text)); }
