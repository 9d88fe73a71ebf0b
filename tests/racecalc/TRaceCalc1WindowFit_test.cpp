// "Calculate Races" as a user meets it on each laptop's and monitor's screen and this
// machine's fonts: a race with a long name, a clock detail on dates with the longest
// names, a member with a long name entering a bird with a 7-digit ring, the clock
// detail's change fields and the clock folder filled, and the club limits dialog it
// opens; the window stays on the screen, never widens, on a laptop every control
// can be reached, and nothing shown is cut.
#include "race_calc_window_fixture.h"
#include "laptop_screens.h"
#include "text_fit.h"

#include "racecalc/TElectronChooseWindow.h"
#include "racecalc/TFileNameWindow.h"
#include "racecalc/calc_tables.h"
#include "registers/register_tables.h"
#include "ui/data_grid.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace racetest {

namespace {

using testsupport::TextCut;

class RaceCalcFit : public RaceCalcWindowTest {
protected:
    // The clock detail typed into "Add Clock Detail": clocks started on the
    // Wednesday, birds released and clocked on the Thursday.
    void typeClockDetail()
    {
        const std::pair<const char*, const char*> times[] = {
            {"SHEdit", "21"}, {"SMEdit", "45"}, {"SSEdit", "30"}, {"RHEdit", "06"}, {"RMEdit", "15"},
            {"RSEdit", "00"}, {"PHEDit", "19"}, {"PMEdit", "55"}, {"PSEDit", "10"}, {"NHEdit", "00"},
            {"NMEdit", "00"}, {"NSEdit", "00"}};
        for (const auto& [field, value] : times)
            testsupport::type(w(), field, QLatin1String(value));
        const std::pair<QDateEdit*, QDate> dates[] = {{w().BasketDatePicker, QDate(2026, 9, 16)},
                                                      {w().ReleaseDatePicker, QDate(2026, 9, 17)},
                                                      {w().EndClockDatePicker, QDate(2026, 9, 17)},
                                                      {w().BirdClockedDatePicker, QDate(2026, 9, 17)}};
        for (const auto& [picker, date] : dates)
            picker->setDate(date);
        testsupport::click(w(), "AddClockBitBtn");
    }

    // The window's cuts, each said in full.
    std::vector<std::string> cuts()
    {
        QCoreApplication::processEvents();   // the layouts settle as the event loop lets them
        std::vector<std::string> out;
        for (const TextCut& cut : testsupport::cutTexts(w()))
            out.push_back(cut.describe().toStdString());
        return out;
    }
};

class RaceCalcOnScreen : public RaceCalcFit, public testing::WithParamInterface<testsupport::TestScreen> {
protected:
    QScreen& screen() { return testsupport::screen(GetParam()); }
};

}

// On each screen as a user puts it there: the window whole inside the screen's room
// at opening and after its grids take their longest rows, no wider for them, and
// nothing it shows cut; a grid's columns past its width are reached by its scroll.
TEST_P(RaceCalcOnScreen, FitsAtOpeningAndWithLongRows)
{
    const std::string race = "Beaufort West Classic";   // 21 characters, the longest a race name may be
    const std::string member = "Hendrik Johannes van der Westhuizen";   // the name field's 35 characters
    addMember("3", member, "Pretoria North Racing Club");
    addDistance("3", member, 1234.567);
    addRegistered("3", "2400103", "BELG");   // offered for picking
    addProgrammeRace(race, 120, 2400);
    EXPECT_EQ(testsupport::placeOn(w(), screen()), QString());
    const int widthAtOpening = w().width();

    pickRace(race);
    testsupport::type(w(), "MemberEdit", QStringLiteral("120"));
    testsupport::type(w(), "PigeonEdit", QStringLiteral("2400"));
    testsupport::click(w(), "ReleaseBitBtn");
    typeClockDetail();
    ASSERT_TRUE(w().clockDetailInUse().has_value());
    ASSERT_EQ(w().ClockDetailDBGrid->cellText(0, 0).toStdString(), race);

    enterMember("3");
    enterBird(TypedBird{"2400101", "BELG", "2026", "Blue Chequer", "H", "14", "59", "59", "06"});
    ASSERT_EQ(w().DBGrid3->rowsShown(), 1);
    ASSERT_EQ(w().DBGrid6->rowsShown(), 1);
    ASSERT_GE(w().MemberDBGrid->rowsShown(), 1);
    // "Change Clock Detail" fills its fields with the detail's dates and times.
    clickRow("DBGrid7", QStringLiteral("Change Clock Detail"));
    ASSERT_EQ(text("StartEdit"), "09/16/2026 21:45:30");
    // The folder the clock import last read another computer's clocks from.
    w().Label144->setText(QStringLiteral("/media/usb0/Clock Data/Pretoria North Racing Club"));
    // The colour field left, as a Tab out of it does: the colour is shown in capitals.
    w().ColorEditExit();
    // The next ring typed key by key over the last, selected as the Tab into the field
    // selects it: the edit follows its cursor to the last digit.
    w().RingEdit->setFocus();
    w().RingEdit->selectAll();
    QTest::keyClicks(w().RingEdit, QStringLiteral("2400102"));
    ASSERT_EQ(text("RingEdit"), "2400102");
    ASSERT_EQ(text("ColorEdit"), "BLUE CHEQUER");
    QCoreApplication::processEvents();   // the layouts settle as the event loop lets them

    EXPECT_EQ(w().width(), widthAtOpening);
    EXPECT_EQ(testsupport::outsideOf(w(), screen()), QString());
    if (testsupport::isLaptop(GetParam())) {
        EXPECT_THAT(testsupport::unreachableControls(w()), testing::IsEmpty());
    }
    // No panel narrower than its layout needs: none squeezes its controls into one
    // another or past its edge, as a date box's button or the bird line's fields.
    for (const QFrame* panel : w().findChildren<QFrame*>()) {
        if (!panel->layout())
            continue;
        EXPECT_LE(panel->minimumSizeHint().width(), panel->width()) << panel->objectName().toStdString();
    }
    EXPECT_THAT(cuts(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceCalcOnScreen, testing::ValuesIn(testsupport::testScreens),
                         [](const auto& info) { return std::string("on_") + testsupport::screenName(info.param); });

// Limits of races with long names, more than the grid shows at once, so its scroll
// bar takes its room too; the dialog whole on every screen, each of its controls
// reached on a laptop.
TEST_F(RaceCalcFit, TheClubLimitsShowWhole)
{
    const std::string club = "Pretoria North Racing Club";
    addRow(registers::clubsTable, {{"OrgName", club}});
    for (int race = 101; race <= 112; ++race)
        addRow(racecalc::clubLimitsTable, {{racecalc::clubField, club},
                                           {"Limit", std::int64_t{120}},
                                           {"RaceName", "Beaufort West Race " + std::to_string(race)}});
    showWithRace();
    modals.then([&](QDialog& d) {
        for (const testsupport::TestScreen screen : testsupport::testScreens) {
            SCOPED_TRACE(testsupport::screenName(screen));
            EXPECT_EQ(testsupport::placeOn(d, testsupport::screen(screen)), QString());
            if (testsupport::isLaptop(screen)) {
                EXPECT_THAT(testsupport::unreachableControls(d), testing::IsEmpty());
            }
        }
        testsupport::pickEntry(d, "CLimitDBLookupComboBox", QString::fromStdString(club));
        testsupport::type(d, "NoEdit", QStringLiteral("120"));
        QCoreApplication::processEvents();   // laid out as the event loop lets it
        EXPECT_THAT(testsupport::cutTexts(d), testing::IsEmpty());
        testsupport::click(d, "BitBtn1");
    });
    clickRow("DBGrid7", QStringLiteral("Add Club Bird Restriction"));
    EXPECT_EQ(modals.dialogsShown(), 1);
}

// The electronic clocks' options and the note on a race name no file can take, as
// the window opens them: whole on every screen, nothing cut, each control reached
// on a laptop.
TEST_F(RaceCalcFit, ItsFixedDialogsFitEveryScreen)
{
    QDialog* dialogs[] = {ui::persistent<TElectronChooseWindow>(), ui::persistent<TFileNameWindow>()};
    for (QDialog* dialog : dialogs) {
        for (const testsupport::TestScreen screen : testsupport::testScreens) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " on " + testsupport::screenName(screen));
            EXPECT_EQ(testsupport::placeOn(*dialog, testsupport::screen(screen)), QString());
            EXPECT_THAT(testsupport::cutTexts(*dialog), testing::IsEmpty());
            if (testsupport::isLaptop(screen)) {
                EXPECT_THAT(testsupport::unreachableControls(*dialog), testing::IsEmpty());
            }
        }
        dialog->reject();
    }
}

}
