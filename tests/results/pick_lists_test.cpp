// The lists a user only picks from: the race picker, the captured data viewer and
// the scheme list of the print options. Keys typed into them, as a user might
// type into any list, add no row and change none.
#include "results_fixture.h"

#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "ui/data_grid.h"
#include "window_test.h"

#include <QDialog>

using testsupport::click;
using testsupport::control;

namespace {

// The list after the keys: the same rows shown and no new row waiting.
void expectUntouchedByKeys(ui::DataGrid& grid, int rowsShown)
{
    testsupport::typeIntoList(grid);
    EXPECT_EQ(grid.rowsShown(), rowsShown) << grid.objectName().toStdString();
    EXPECT_FALSE(grid.newRowOpen()) << grid.objectName().toStdString();
}

}

TEST_F(ResultsTest, KeysTypedIntoTheListsThatOnlyPickAddAndChangeNothing)
{
    openAt(race::Level::Club);
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels", 5, 50}, {"2", "B", 1400, "Kestrels", 5, 50}}, 5, 50);
    addRow("RacePlaces", {{"RaceName", "Race"}});
    addRow("SchemeRegister", {{"SchemeName", "Chosen"}, {"Member", "SelectS"}, {"PointBasis", "Spes1A"}});

    picker().show();
    const auto programme = rows("RaceMap1");
    expectUntouchedByKeys(*picker().DBGrid1, 1);
    EXPECT_EQ(rows("RaceMap1"), programme);

    pick("Race");
    const auto birds = rows("Race");
    testsupport::ModalScript modals;
    modals.then([](QDialog& viewer) { expectUntouchedByKeys(*control<ui::DataGrid>(viewer, "DBGrid1"), 2); });
    click(options(), "BitBtn7");
    EXPECT_EQ(rows("Race"), birds);

    testsupport::type(options(), "PlaceEdit", "2");
    click(options(), "BitBtn9");
    const auto schemes = rows("SchemeTemp");
    expectUntouchedByKeys(*options().DBGrid4, 1);
    EXPECT_EQ(rows("SchemeTemp"), schemes);
    EXPECT_TRUE(shownWindows().empty());
}
