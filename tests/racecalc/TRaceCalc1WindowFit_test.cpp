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

#include <algorithm>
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
    // The colour field left, as a Tab out of it does: the colour is shown in capitals.
    w().ColorEditExit();
    // The next ring typed key by key over the last, selected as the Tab into the field
    // selects it: the edit follows its cursor to the last digit.
    w().RingEdit->setFocus();
    w().RingEdit->selectAll();
    QTest::keyClicks(w().RingEdit, QStringLiteral("2400102"));
    ASSERT_EQ(text("RingEdit"), "2400102");
    ASSERT_EQ(text("ColorEdit"), "BLUE CHEQUER");

    // No panel narrower than its layout needs: none squeezes its controls into one
    // another or past its edge, as a date box's button or the bird line's fields.
    for (const QFrame* panel : w().findChildren<QFrame*>()) {
        if (!panel->layout())
            continue;
        EXPECT_LE(panel->minimumSizeHint().width(), panel->width()) << panel->objectName().toStdString();
    }
    // Every grid shows all its columns side by side: none of them scrolls sideways.
    EXPECT_THAT(cuts(), testing::IsEmpty());
    // The window keeps a fixed size, the right-hand panels no wider than the widest needs.
    EXPECT_EQ(w().minimumSize(), w().maximumSize());
    int rightNeeds = 0;
    for (const QFrame* panel : {w().Panel11, w().Panel5, w().Panel6, w().Panel17})
        rightNeeds = std::max(rightNeeds, panel->minimumSizeHint().width());
    for (const QFrame* panel : {w().Panel11, w().Panel5, w().Panel6, w().Panel17})
        EXPECT_EQ(panel->width(), rightNeeds) << panel->objectName().toStdString();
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
