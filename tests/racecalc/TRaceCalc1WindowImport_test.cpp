// "Import Electronic Clocks" of the options grid driven by the controls' names: the
// options dialog, the walk through the window's entry fields with the clock-detail
// question and the bird warning over it, the end panel, and birds imported with the
// same velocities and positions as the same birds entered by hand.
#include "race_calc_window_fixture.h"

#include "racecalc/calc_tables.h"
#include "racecalc/entry_texts.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace racetest {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testsupport::click;
using testsupport::control;

constexpr const char* upington = "Upington";

class ClockImportWindow : public RaceCalcWindowTest {
protected:
    void addClock(const std::string& memNo, const std::string& race, const TypedBird& bird)
    {
        addRow("ElectronicClocks3",
               {{"MemNo", memNo}, {"RaceName", race}, {"Letters", bird.letters}, {"Year", bird.year},
                {"RingNo", bird.ring}, {"BirdColour", bird.colour}, {"BirdSex", bird.sex},
                {"BirdClockTime", std::string(bird.hours) + ":" + bird.minutes + ":" + bird.seconds}});
    }
    // The options row, with the dialog answered by a click on `button` (after typing the variation).
    void importBy(const char* button, const char* variation = "0")
    {
        modals.then([=](QDialog& d) {
            EXPECT_EQ(d.objectName(), "ElectronChooseWindow");
            testsupport::type(d, "Edit1", QLatin1String(variation));
            click(d, button);
        });
        clickRow("DBGrid7", QStringLiteral("Import Electronic Clocks"));
    }
    std::vector<std::string> raceColumn(const std::string& race, const std::string& field)
    {
        return column(race, field);
    }
    QStringList resultRings()
    {
        auto* grid = control<ui::DataGrid>(w(), "DBGrid3");
        QStringList rings;
        const int ringColumn = 5;   // Position, MemberName, BirdClockTime, Velocity, ClockVar, RingNo
        for (int r = 0; r < grid->rowsShown(); ++r)
            rings << grid->cellText(r, ringColumn);
        return rings;
    }
};

}

TEST_F(ClockImportWindow, ImportedBirdsFlyAsTheSameBirdsEnteredByHand)
{
    addProgrammeRace(kimberley, 2, 20);
    addProgrammeRace(upington, 2, 20);
    show();
    // Upington: its clock detail, then every bird from the clocks.
    pickRace(upington);
    addStandardDetail();
    // Kimberley, the race the window has open: the same birds by hand.
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    enterBird(birdA);
    enterBird(birdB);
    enterMember("2");
    enterBird(birdC);
    addClock("1", upington, birdA);
    addClock("1", upington, birdB);
    addClock("2", upington, birdC);
    messages.clear();

    importBy("BitBtn3");

    EXPECT_EQ(modals.dialogsShown(), 1);
    EXPECT_TRUE(messages.none());
    for (const char* field : {"RingNo", "Velocity", "Position", "ClockVar", "Distance", "MemberName"})
        EXPECT_EQ(raceColumn(upington, field), raceColumn(kimberley, field)) << field;
    EXPECT_THAT(raceColumn(upington, "Velocity"), ElementsAre("2000", "1875", "1714.2857"));
    // The end panel; the mode handed back; the window's race still Kimberley,
    // its result grid on the race imported.
    EXPECT_TRUE(w().isInFront(w().Panel27));
    EXPECT_EQ(w().clockImportMode(), TRaceCalc1Window::ClockImportMode::None);
    EXPECT_EQ(ui::shared().selectedMemNo, "");
    EXPECT_EQ(w().currentRace(), kimberley);
    EXPECT_EQ(text("Label59"), kimberley);
    EXPECT_EQ(resultRings(), (QStringList{"100", "101", "200"}));
    EXPECT_EQ(text("MemNoEdit"), "2");
    EXPECT_EQ(text("Label36"), "Piet Botha");
    EXPECT_EQ(text("SpeedEdit"), "1714.2857");
    EXPECT_EQ(text("Label9"), "3");
    EXPECT_EQ(text("Label123"), "03/06/2026 21:00:00");
    click(w(), "BitBtn16");
    EXPECT_FALSE(w().isInFront(w().Panel27));

    // The grid shows Upington, the window acts on Kimberley: a bird of the grid is
    // neither loaded nor deleted in either race until Upington is switched to.
    messages.clear();
    const std::pair<const char*, void (TRaceCalc1Window::*)()> handlers[] = {
        {"Bird1DeleteBitBtn", &TRaceCalc1Window::Bird1DeleteBitBtnClick},
        {"DBGrid3", &TRaceCalc1Window::DBGrid3CellClick},
        {"DBGrid6", &TRaceCalc1Window::DBGrid6CellClick}};
    for (const auto& [control, handler] : handlers) {
        (w().*handler)();
        EXPECT_THAT(messages.texts(), ElementsAre(racecalc::otherRaceShownText(upington))) << control;
        messages.clear();
    }
    EXPECT_THAT(raceColumn(upington, "RingNo"), ElementsAre("100", "101", "200"));
    EXPECT_THAT(raceColumn(kimberley, "RingNo"), ElementsAre("100", "101", "200"));
}

TEST_F(ClockImportWindow, NoImportHandsTheDialogsVariationToTheEntry)
{
    addProgrammeRace(kimberley, 2, 20);
    addClock("1", kimberley, birdA);
    show();
    pickRace(kimberley);
    addStandardDetail();

    importBy("BitBtn4", "45");
    EXPECT_EQ(text("VariationEdit"), "45");
    EXPECT_EQ(w().clockImportMode(), TRaceCalc1Window::ClockImportMode::Manual);
    EXPECT_EQ(rowCount(kimberley), 0);
    EXPECT_FALSE(w().isInFront(w().Panel27));

    // Closed by its frame, the dialog leaves the mode as it was: still no import.
    modals.then([](QDialog& d) { d.reject(); });
    clickRow("DBGrid7", QStringLiteral("Import Electronic Clocks"));
    EXPECT_EQ(w().clockImportMode(), TRaceCalc1Window::ClockImportMode::Manual);
    EXPECT_EQ(rowCount(kimberley), 0);
}

TEST_F(ClockImportWindow, TheQuestionAndTheWarningComeUpOverTheWindow)
{
    onlyBird100Registered();
    showWithRace();
    addStandardDetail();
    addStandardDetail("09");   // a second, overnight detail: each bird is asked for
    addClock("1", kimberley, birdA);
    addClock("1", kimberley, birdB);   // not registered
    messages.clear();

    modals.then([](QDialog& d) { click(d, "BitBtn3"); });
    modals.then([](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "Label1")->text(), "Choose which Clock Detail to use for Kimberley");
        auto* grid = control<ui::DataGrid>(d, "DBGrid1");
        emit grid->clicked(grid->model()->index(0, 0));
    });
    modals.then([](QDialog& d) {
        // The warning names the imported member and the bird left out.
        EXPECT_EQ(control<QLabel>(d, "Label5")->text(), "1");
        EXPECT_EQ(control<QLabel>(d, "Label8")->text(), "101");
        click(d, "BitBtn1");
    });
    clickRow("DBGrid7", QStringLiteral("Import Electronic Clocks"));

    EXPECT_EQ(modals.dialogsShown(), 3);
    EXPECT_THAT(raceColumn(kimberley, "RingNo"), ElementsAre("100"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_THAT(messages.texts()[0], HasSubstr("bird ZA 2026 101: not registered in the Member/Flyer's name"));
    EXPECT_TRUE(w().isInFront(w().Panel27));
}

}
