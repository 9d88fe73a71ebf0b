/*
 * Checks which member and bird the warning window shows for a caller's tag, and how those six
 * values are read from a race row. For the race entry the values come from the controls of a
 * window found through the window registry; the import and the pre-race caller each supply theirs
 * through a function given to setSource. Registry and sources are set globally, so the fixture
 * clears them after each test.
 */
#include "birds_fixture.h"

#include "registers/TBirdWindow.h"
#include "registers/bird_warning.h"
#include "ui/controls.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

using registers::WarnedBird;
using testsupport::control;

namespace {

// In the order of the values array in warnFor: member number, member name, club, letters, year,
// ring. The two are paired by index, so a change to one order needs the same change to the other.
const char* const shownLabels[] = {"Label5", "Label6", "Label11", "Label3", "Label7", "Label8"};

// The six values the warning showed, read while it is up; OK closes it.
WarnedBird warnFor(const char* tag)
{
    WarnedBird shown;
    testsupport::ModalScript modals;
    // Queued before warn is called, because the script has to run while the warning is up. It
    // fills shown by reference, which is complete once warn returns.
    modals.then([&](QDialog& warning) {
        std::string* values[] = {&shown.memNo,   &shown.memberName, &shown.club,
                                 &shown.letters, &shown.year,       &shown.ringNo};
        for (std::size_t i = 0; i < 6; ++i)
            *values[i] = control<QLabel>(warning, shownLabels[i])->text().toStdString();
        testsupport::click(warning, "BitBtn1");
        EXPECT_FALSE(warning.isVisible());
    });
    TBirdWindow::warn(tag, nullptr);
    EXPECT_EQ(ui::shared().birdCheckCaller, tag);
    return shown;
}

// The race entry as the warning finds it: a window of that object name with the entry's controls.
QWidget* raceEntryStandIn()
{
    auto* entry = new QDialog;
    entry->setObjectName(QStringLiteral("RaceCalc1Window"));
    const std::pair<const char*, const char*> edits[] = {
        {"MemNoEdit", "12"}, {"LetEdit", "ZA"}, {"YearEdit", "2026"}, {"RingEdit", "100"}};
    for (const auto& [name, text] : edits)
        ui::named<QLineEdit>(entry, name)->setText(QLatin1String(text));
    // Label36 is read as the member's name and Label48 as the club, as the expected values in the
    // first test show.
    ui::named<QLabel>(entry, "Label36", QStringLiteral("Jan Smit"));
    ui::named<QLabel>(entry, "Label48", QStringLiteral("Kestrels"));
    return entry;
}

class BirdWarningTest : public BirdsTest {
protected:
    void TearDown() override
    {
        // The sources set in a test capture its local birds by reference, and the registry is a
        // local too. Left in place, they would be reached by a later warning after those locals
        // are gone.
        TBirdWindow::setSource(registers::importCaller, {});
        TBirdWindow::setSource(registers::preRaceCaller, {});
        ui::setWindows(nullptr);
        BirdsTest::TearDown();
    }
};

}

TEST_F(BirdWarningTest, EachCallersTagShowsItsOwnMemberAndBird)
{
    const WarnedBird blank;
    // The race entry not built: nothing to read.
    EXPECT_EQ(warnFor(registers::raceEntryCaller), blank);

    ui::WindowRegistry registry({{"TRaceCalc1Window", raceEntryStandIn}});
    registry.createAll();
    ui::setWindows(&registry);
    const WarnedBird entered{"12", "Jan Smit", "Kestrels", "ZA", "2026", "100"};
    EXPECT_EQ(warnFor(registers::raceEntryCaller), entered);

    const WarnedBird imported{"21", "Piet Botha", "Falcons", "GP", "26", "7"};
    const WarnedBird preRace{"30", "Koos Kok", "Kestrels", "SA", "2025", "9"};
    TBirdWindow::setSource(registers::importCaller, [&] { return imported; });
    TBirdWindow::setSource(registers::preRaceCaller, [&] { return preRace; });
    // The import's warning after the race entry's shows the import's bird.
    EXPECT_EQ(warnFor(registers::importCaller), imported);
    EXPECT_EQ(warnFor(registers::preRaceCaller), preRace);
    // A tag that belongs to no caller gives blank values, even with the race entry built and both
    // sources still set.
    EXPECT_EQ(warnFor("xx"), blank);
    EXPECT_EQ(warnFor(""), blank);
}

TEST_F(BirdWarningTest, AnImportedRowIsReadInItsOwnLayout)
{
    addRaceOf("Settled", "Y", {bird("12", "ZA", "2026", "100")});
    store::Table race(folder(), "Settled");
    race.open();
    race.first();
    // The row takes a value only between edit and post; the club is added here so that the warning
    // has one to show.
    race.edit();
    race.setString("OrgName", "Kestrels");
    race.post();
    // Member 12 is Jan Smit in the register, but the name expected is the one stored with the race
    // row.
    EXPECT_EQ(registers::warnedBirdOfRow(race, registers::RaceRowLayout::RaceFile),
              (WarnedBird{"12", "as raced", "Kestrels", "ZA", "2026", "100"}));

    // The earlier layout keeps the same six values under other field names, such as LidNo for the
    // member number and Jaar for the year.
    store::TableDef earlier{"Oud", {}, {}};
    for (const char* field : {"LidNo", "Naam", "KlubNaam", "Letters", "Jaar", "RingNo"})
        earlier.fields.push_back({field, store::FieldType::String, 30});
    store::Table old(folder(), "Oud");
    old.createTable(earlier);
    addRow("Oud", {{"LidNo", "7"}, {"Naam", "Oom Sarel"}, {"KlubNaam", "Valke"}, {"Letters", "SA"}, {"Jaar", "98"},
                   {"RingNo", "55"}});
    old.open();
    old.first();
    // The year comes back as stored: 98 stays two figures and is not widened to four.
    EXPECT_EQ(registers::warnedBirdOfRow(old, registers::RaceRowLayout::EarlierEdition),
              (WarnedBird{"7", "Oom Sarel", "Valke", "SA", "98", "55"}));
}
