// "Calculate Races" as a user meets it on this machine's fonts: a race with a long
// name, a clock detail on dates with the longest names, a member with long names
// entering a bird with a 7-digit ring, the clock detail's change fields and the
// clock folder filled, and the club limits dialog it opens; nothing shown may be cut.
#include "race_calc_window_fixture.h"
#include "text_fit.h"

#include "racecalc/calc_tables.h"
#include "registers/register_tables.h"
#include "ui/data_grid.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <set>
#include <string>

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

    // The window's cuts, each said in full but one that only the edge of a grid's
    // view makes: that grid is said to scroll sideways.
    std::set<std::string> cuts()
    {
        QCoreApplication::processEvents();   // the layouts settle as the event loop lets them
        std::set<std::string> out;
        for (const TextCut& cut : testsupport::cutTexts(w()))
            out.insert(cutByTheViewsEdge(cut) ? cut.control.toStdString() + " scrolls sideways"
                                              : cut.describe().toStdString());
        return out;
    }

    // True when the cut is of a grid column wide enough for the text, which the
    // grid's view shows only in part or not at all until scrolled to.
    bool cutByTheViewsEdge(const TextCut& cut)
    {
        const auto* grid = w().findChild<ui::DataGrid*>(cut.control);
        if (!grid)
            return false;
        if (cut.text.startsWith(QLatin1String("columns ")))
            return true;
        const int across = grid->viewport()->width();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            bool holds = grid->model()->headerData(c, Qt::Horizontal).toString() == cut.text;
            for (int r = 0; r < grid->rowsShown() && !holds; ++r)
                holds = grid->cellText(r, c) == cut.text;
            if (holds && grid->columnWidth(c) >= cut.needs
                && grid->columnViewportPosition(c) + grid->columnWidth(c) > across)
                return true;
        }
        return false;
    }
};

}

TEST_F(RaceCalcFit, NothingShownIsCut)
{
    const std::string race = "Beaufort West Classic";   // 21 characters, the longest a race name may be
    addMember("3", "Johannes van der Westhuizen", "Pretoria North Racing Club");
    addDistance("3", "Johannes van der Westhuizen", 1234.567);
    addProgrammeRace(race, 120, 2400);
    show();
    pickRace(race);
    testsupport::type(w(), "MemberEdit", QStringLiteral("120"));
    testsupport::type(w(), "PigeonEdit", QStringLiteral("2400"));
    testsupport::click(w(), "ReleaseBitBtn");
    typeClockDetail();
    ASSERT_TRUE(w().clockDetailInUse().has_value());

    enterMember("3");
    enterBird(TypedBird{"2400101", "BELG", "2026", "Blue Chequer", "H", "14", "59", "59", "06"});
    ASSERT_EQ(w().DBGrid3->rowsShown(), 1);
    // "Change Clock Detail" fills its fields with the detail's dates and times.
    clickRow("DBGrid7", QStringLiteral("Change Clock Detail"));
    ASSERT_EQ(text("StartEdit"), "09/16/2026 21:45:30");
    // The folder the clock import last read another computer's clocks from.
    w().Label144->setText(QStringLiteral("/media/usb0/Clock Data/Pretoria North Racing Club"));
    // The next ring typed key by key over the last, selected as the Tab into the field
    // selects it: the edit follows its cursor to the last digit.
    w().RingEdit->setFocus();
    w().RingEdit->selectAll();
    QTest::keyClicks(w().RingEdit, QStringLiteral("2400102"));
    ASSERT_EQ(text("RingEdit"), "2400102");

    // No panel narrower than its layout needs: none squeezes its controls into one
    // another or past its edge, as a date box's button or the bird line's fields.
    for (const QFrame* panel : w().findChildren<QFrame*>()) {
        if (!panel->layout())
            continue;
        EXPECT_LE(panel->minimumSizeHint().width(), panel->width()) << panel->objectName().toStdString();
    }
    // The window cannot grow, and these three grids hold more columns than any of its
    // panels has room for side by side: they scroll sideways, each heading and value
    // whole in its column. Nothing else may be cut.
    EXPECT_THAT(cuts(), testing::ElementsAre("ClockDetailDBGrid scrolls sideways", "DBGrid3 scrolls sideways",
                                             "DBGrid6 scrolls sideways"));
}

// Limits of races with long names, more than the grid shows at once, so its scroll
// bar takes its room too.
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
        testsupport::pickEntry(d, "CLimitDBLookupComboBox", QString::fromStdString(club));
        testsupport::type(d, "NoEdit", QStringLiteral("120"));
        QCoreApplication::processEvents();   // laid out as the event loop lets it
        EXPECT_THAT(testsupport::cutTexts(d), testing::IsEmpty());
        testsupport::click(d, "BitBtn1");
    });
    clickRow("DBGrid7", QStringLiteral("Add Club Bird Restriction"));
    EXPECT_EQ(modals.dialogsShown(), 1);
}

}
