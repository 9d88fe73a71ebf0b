// "Calculate Races" on the smaller laptop as its panels take turns: a race picked by
// a click on its row, then each task's panel brought forward as a user brings it.
// Whatever panel is in front, Tab stops at nothing lying under it, the mouse finds
// nothing there, and every control shown is reached, by the window's scroll where
// it must be.
#include "race_calc_window_fixture.h"
#include "laptop_screens.h"

#include "ui/data_grid.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

namespace racetest {

namespace {

class PanelsInFront;

struct PanelState {
    const char* name;
    std::function<void(PanelsInFront&)> bringForward;
    QFrame* TRaceCalc1Window::*front;   // the panel the state brings forward
};

void PrintTo(const PanelState& state, std::ostream* out) { *out << state.name; }

class PanelsInFront : public RaceCalcWindowTest, public testing::WithParamInterface<PanelState> {
public:
    // A click where a user clicks the grid's first row whose cell in `column` shows the text.
    void clickCell(ui::DataGrid* grid, const QString& text, int column = 0)
    {
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, column) == text) {
                const QModelIndex cell = grid->model()->index(r, column);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << grid->objectName().toStdString();
    }
    void clickOption(const char* option) { clickCell(w().DBGrid7, QLatin1String(option)); }
    void clickButton(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    using RaceCalcWindowTest::addStandardDetail;
    using RaceCalcWindowTest::enterBird;
    using RaceCalcWindowTest::enterMember;
    using RaceCalcWindowTest::w;
};

const PanelState states[] = {
    {"RacePicked", [](PanelsInFront&) {}, &TRaceCalc1Window::Panel6},
    {"ClockDetailAdded", [](PanelsInFront& t) { t.addStandardDetail(); }, &TRaceCalc1Window::Panel14},
    {"MembersBirdsOffered",
     [](PanelsInFront& t) {
         t.addStandardDetail();
         t.enterMember("1");
         t.w().VariationEditExit();   // left by Tab, as the member line is
     },
     &TRaceCalc1Window::Panel10},
    {"BirdNominated",
     [](PanelsInFront& t) {
         t.addStandardDetail();
         t.enterMember("1");
         t.enterBird(birdA);
         t.clickButton(t.w().BitBtn15);
     },
     &TRaceCalc1Window::Panel13},
    {"PercentagesOverTheRacesNominations",
     [](PanelsInFront& t) {
         t.clickOption("Add/Delete Nomination");
         testsupport::pickEntry(t.w(), "NominationLevelDBLookupComboBox", QStringLiteral("Club"));
     },
     &TRaceCalc1Window::Panel12},
    {"ClockDetailChanged",
     [](PanelsInFront& t) {
         t.addStandardDetail();
         t.clickOption("Change Clock Detail");
     },
     &TRaceCalc1Window::Panel16},
    {"RaceListAgain", [](PanelsInFront& t) { t.clickOption("Select a New Race"); }, &TRaceCalc1Window::Panel1},
};

}

TEST_P(PanelsInFront, NothingUnderThePanelInFrontIsReachedByTabOrTheMouse)
{
    addProgrammeRace(kimberley, 2, 20);
    // Offered to a bird: a nomination and a pool, so "Nominate Bird" opens the lists.
    addRow("Nominations", {{"RaceName", kimberley}, {"NomName", "ACE"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}});
    addRow("ClubNormalSet", {{"Name", "5R"}, {"Value", 5.0}});
    ASSERT_EQ(testsupport::placeOn(w(), testsupport::screen(testsupport::TestScreen::Laptop1280)), QString());
    clickCell(w().DBGrid1, QString::fromStdString(kimberley), 1);
    ASSERT_EQ(w().currentRace(), kimberley);

    GetParam().bringForward(*this);
    ASSERT_TRUE(w().isInFront(w().*GetParam().front));
    EXPECT_THAT(testsupport::coveredTabStops(w()), testing::IsEmpty());
    EXPECT_THAT(testsupport::unreachableControls(w()), testing::IsEmpty());
    EXPECT_TRUE(messages.none());
}

INSTANTIATE_TEST_SUITE_P(States, PanelsInFront, testing::ValuesIn(states),
                         [](const auto& info) { return std::string(info.param.name); });

}
