// "Effect Changes Made": the corrected totals through the race file, the programme
// and both co-efficient passes, the race settled again through the league step at
// a club only, and a second press changing nothing.
#include "results_fixture.h"

#include "results/TRaceNomSelectWindow.h"
#include "ui/button_label.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"
#include "typed_keys.h"
#include "window_test.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using testsupport::click;

class EffectChanges : public ResultsTest {
protected:
    void typeTotals(int row, const QString& members, const QString& pigeons)
    {
        ui::DataGrid* grid = options().DBGrid1;
        grid->model()->setData(grid->model()->index(row, 1), members, Qt::EditRole);
        grid->model()->setData(grid->model()->index(row, 2), pigeons, Qt::EditRole);
    }
    std::vector<std::string> raceColumn(const std::string& field) { return column("Race", field, "VelRace"); }
};

TEST_F(EffectChanges, ClubTotalsCorrectedReachEveryRowTheProgrammeAndTheLeague)
{
    openAt(race::Level::Club);
    addSettledRace("Race",
                   {{"9", "A", 1500, "Kestrels", 5, 50}, {"1", "B", 1400, "Kestrels", 5, 50},
                    {"2", "C", 1300, "Kestrels", 5, 50}, {"1", "D", 1200, "Kestrels", 5, 50},
                    {"3", "E", 1100, "Kestrels", 5, 50}},
                   5, 50);
    pick("Race");
    click(options(), "NomWith");
    typeTotals(0, "30", "300");
    click(options(), "BitBtn2");

    EXPECT_EQ(options().MemLabel->text(), "30");
    EXPECT_EQ(options().BirdLabel->text(), "300");
    EXPECT_EQ(raceColumn("ClubPigeons"), (std::vector<std::string>(5, "300")));
    EXPECT_EQ(column("RaceMap1", "Members"), std::vector<std::string>{"30"});
    EXPECT_EQ(flown("Race"), "Y");
    // Places counted in velocity order within the club, whatever the member numbers.
    EXPECT_EQ(raceColumn("ClubEfficient"),
              (std::vector<std::string>{"3.33333333333333", "6.66666666666667", "10", "13.3333333333333",
                                        "16.6666666666667"}));
    EXPECT_EQ(ui::shared().nominationPrintMode, race::PrintMode::None);
    EXPECT_EQ(options().NomWith->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // The league took the race up while it was open: every bird of the short band.
    EXPECT_EQ(rowCount("RedevShort"), 5);

    const auto race = rows("Race");
    const auto programme = rows("RaceMap1");
    const auto league = rows("RedevShort");
    click(options(), "BitBtn2");
    EXPECT_EQ(rows("Race"), race);
    EXPECT_EQ(rows("RaceMap1"), programme);
    EXPECT_EQ(rows("RedevShort"), league);
}

TEST_F(EffectChanges, ADivisionAddsItsClubsAndSettlesWithoutTheLeague)
{
    openAt(race::Level::Division);
    addSettledRace("Race", {{"1", "A", 1500, "North", 10, 100}, {"2", "B", 1400, "South", 20, 200}}, 0, 0);
    pick("Race");
    m_messages.clear();
    click(options(), "BitBtn2");
    EXPECT_EQ(raceColumn("DivMembers"), (std::vector<std::string>{"30", "30"}));
    EXPECT_EQ(raceColumn("DivPigeons"), (std::vector<std::string>{"300", "300"}));
    EXPECT_EQ(column("RaceMap1", "Pigeons"), std::vector<std::string>{"300"});
    EXPECT_EQ(raceColumn("DivEfficient"), (std::vector<std::string>{"3.33333333333333", "6.66666666666667"}));
    // 30 members and 300 birds meet the club rule too; each club has its own first bird.
    EXPECT_EQ(raceColumn("ClubEfficient"), (std::vector<std::string>{"3.33333333333333", "3.33333333333333"}));
    EXPECT_EQ(flown("Race"), "Y");
    EXPECT_TRUE(m_messages.none());
}

TEST_F(EffectChanges, TotalsTypedWithTheKeysIntoTheEmptyListReachEveryRow)
{
    openAt(race::Level::Club);
    // The birds carry no club totals, so the list of units to check starts empty.
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}, {"2", "B", 1400, "Kestrels"}});
    pick("Race");
    options().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options()));
    ui::DataGrid* grid = options().DBGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    testsupport::typeRow({"Kestrels", "6", "60"});
    QApplication::processEvents();
    m_messages.clear();
    click(options(), "BitBtn2");

    EXPECT_EQ(column("ClubTemp", "OrgName"), std::vector<std::string>{"Kestrels"});
    EXPECT_EQ(raceColumn("ClubMembers"), (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(raceColumn("ClubPigeons"), (std::vector<std::string>{"60", "60"}));
    EXPECT_EQ(options().MemLabel->text(), "6");
    EXPECT_EQ(options().BirdLabel->text(), "60");
    EXPECT_TRUE(m_messages.none());
}
