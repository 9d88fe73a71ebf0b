// The clock-detail question driven by its grid: every race's details listed, a
// detail of the race taken, one of another race refused with the list staying;
// the details shown whole on a laptop's and a monitor's screen.
#include "clock_import_fixture.h"
#include "laptop_screens.h"
#include "text_fit.h"
#include "window_test.h"

#include "racecalc/TClockDetailWindow.h"
#include "ui/data_grid.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testsupport::control;

class ClockDetailQuestion : public ClockImportFixture {
protected:
    void clickRow(QDialog& d, int row)
    {
        auto* grid = control<ui::DataGrid>(d, "DBGrid1");
        emit grid->clicked(grid->model()->index(row, 0));
    }
    QStringList races(QDialog& d)
    {
        auto* grid = control<ui::DataGrid>(d, "DBGrid1");
        QStringList out;
        for (int r = 0; r < grid->rowsShown(); ++r)
            out << grid->cellText(r, 0);
        return out;
    }
};

TEST_F(ClockDetailQuestion, OnlyADetailOfTheRaceAnswers)
{
    addClockDetail("Upington");
    const auto kimberley = addClockDetail("Kimberley");

    TClockDetailWindow window(alias, "Kimberley");
    testsupport::ModalScript modals;
    modals.then([&](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "Label1")->text(), "Choose which Clock Detail to use for Kimberley");
        EXPECT_EQ(races(d), (QStringList{"Kimberley", "Upington"}));
        clickRow(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_THAT(messages.texts(), ElementsAre("This Clock Detail belongs to the race Upington. Please choose a "
                                                  "Clock Detail of Kimberley."));
        clickRow(d, 0);
        EXPECT_FALSE(d.isVisible());
    });
    ui::showModal(window);
    EXPECT_EQ(window.picked(), kimberley);
}

TEST_F(ClockDetailQuestion, ClosedWithoutAClickItAnswersNothing)
{
    addClockDetail("Kimberley");
    TClockDetailWindow window(alias, "Kimberley");
    testsupport::ModalScript modals;
    modals.then([](QDialog& d) { d.reject(); });
    ui::showModal(window);
    EXPECT_FALSE(window.picked());
}

// On every screen, with more details than the grid shows at once (its scroll bar
// takes its room too) and a race name of the longest kind: the window as wide as
// with one short detail, whole on the screen, every detail whole or reached by the
// grid's sideways scroll, and on a laptop every control reached.
TEST_F(ClockDetailQuestion, EveryDetailShowsWholeOnEveryScreen)
{
    addClockDetail("Kimberley");
    TClockDetailWindow window(alias, "Beaufort West Classic");
    EXPECT_EQ(testsupport::placeOn(window, testsupport::screen(testsupport::TestScreen::Monitor1280)), QString());
    const int widthWithOneDetail = window.width();

    Detail overnight;
    overnight.night = "10:30:00";
    addClockDetail("Beaufort West Classic", overnight);   // a race name of the longest kind
    for (int race = 1; race <= 12; ++race)
        addClockDetail("Kimberley " + std::to_string(race));
    for (const testsupport::TestScreen screen : testsupport::testScreens) {
        SCOPED_TRACE(testsupport::screenName(screen));
        EXPECT_EQ(testsupport::placeOn(window, testsupport::screen(screen)), QString());
        ASSERT_EQ(window.DBGrid1->rowsShown(), 14);
        EXPECT_EQ(window.width(), widthWithOneDetail);
        EXPECT_THAT(testsupport::cutTexts(window), testing::IsEmpty());
        if (testsupport::isLaptop(screen)) {
            EXPECT_THAT(testsupport::unreachableControls(window), testing::IsEmpty());
        }
    }
    window.reject();
}

}
