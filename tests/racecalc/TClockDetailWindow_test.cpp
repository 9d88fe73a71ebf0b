// The clock-detail question driven by its grid: every race's details listed, a
// detail of the race taken, one of another race refused with the list staying;
// the details shown whole, every column side by side.
#include "clock_import_fixture.h"
#include "text_fit.h"
#include "window_test.h"

#include "racecalc/TClockDetailWindow.h"
#include "ui/data_grid.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <QLabel>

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

// More details than the grid shows at once, so its scroll bar takes its room too.
TEST_F(ClockDetailQuestion, EveryDetailShowsWhole)
{
    Detail overnight;
    overnight.night = "10:30:00";
    addClockDetail("Beaufort West Classic", overnight);   // a race name of the longest kind
    for (int race = 1; race <= 12; ++race)
        addClockDetail("Kimberley " + std::to_string(race));

    TClockDetailWindow window(alias, "Beaufort West Classic");
    testsupport::ModalScript modals;
    modals.then([](QDialog& d) {
        QCoreApplication::processEvents();   // laid out as the event loop lets it
        EXPECT_THAT(testsupport::cutTexts(d), testing::IsEmpty());
        d.reject();
    });
    ui::showModal(window);
}

}
