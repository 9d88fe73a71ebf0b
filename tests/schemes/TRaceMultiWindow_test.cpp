// The engine's hidden window: parameters read off its labels and the shared
// variable places flags, the engine run, and what it says.
#include "schemes_fixture.h"

#include "catalogue/organisation_alias.h"
#include "schemes/TRaceMultiWindow.h"
#include "scripted_messages.h"
#include "ui/shared_values.h"
#include "ui/variable_places.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture with one race and three birds of one member at falling velocities, so a limit of n shows
// as n leading "Y" marks.
class RaceMultiWindow : public SchemesTest {
protected:
    void SetUp() override
    {
        open(race::Level::Division);   // no REDEV step: the run is the engine's alone
        addRace("Beaufort", "N", {{"1", "A1", 1500}, {"1", "A2", 1400}, {"1", "A3", 1300}});
    }
    // The marks are listed by velocity; with a limit of 2 the result is Y, Y, N.
    Strings marks() const { return byVelocity("Beaufort", "MarLimit"); }

    testsupport::ScriptedMessages m_messages;
    TRaceMultiWindow m_window{catalogue::organisationAlias};
};

TEST_F(RaceMultiWindow, LimitsHandedOverInTheLabelsHold)
{
    EXPECT_EQ(m_window.objectName(), "RaceMultiWindow");
    EXPECT_FALSE(m_window.Label1->isVisible());
    race::MemberLimits limits;
    limits.day = 2;
    // The limits travel as text: Label1 names what is handed over, and Label2 and Label3 carry the
    // numbers.
    m_window.handOverMemberLimits(limits);
    EXPECT_EQ(m_window.Label1->value(), "MemberLimit");
    EXPECT_EQ(m_window.Label2->value(), "2");
    // Only the day limit was set above; 1000 is what the other label receives then.
    EXPECT_EQ(m_window.Label3->value(), "1000");
    // The click runs the engine, which reads its parameters back from the labels.
    m_window.FormClick();
    EXPECT_EQ(marks(), (Strings{"Y", "Y", "N"}));
    EXPECT_TRUE(m_messages.none());
}

TEST_F(RaceMultiWindow, WithoutLabelsOnlyAMarkedLimitsRowHolds)
{
    // The row asks for a limit of 1 but carries no mark, so all three birds count.
    addMemberLimitRow(1, 1000, "");
    m_window.FormClick();   // the labels hold their design captions
    EXPECT_EQ(marks(), (Strings{"Y", "Y", "Y"}));

    // The unmarked row is removed first, leaving the marked one as the only limit in the table.
    store::Table(folder(), "SchemeRegister").emptyTable();
    addMemberLimitRow(1, 1000, "Y");
    m_window.takeBackMemberLimits();
    m_window.FormClick();
    EXPECT_EQ(marks(), (Strings{"Y", "N", "N"}));
}

TEST_F(RaceMultiWindow, ALimitThatIsNoNumberIsSaidAndNothingRuns)
{
    m_window.Label1->setValue("MemberLimit");
    m_window.Label2->setValue("two");
    m_window.FormClick();
    EXPECT_EQ(m_messages.texts(), (Strings{"The day member bird limit \"two\" is not a whole number."}));
    // Positions left empty show that the engine did not start.
    EXPECT_EQ(byVelocity("Beaufort", "DivPosition"), (Strings{"", "", ""}));
}

TEST_F(RaceMultiWindow, TheEnginesNotesAreShown)
{
    m_window.Label1->setValue("MemberLimit");
    // This does parse as a whole number, so the engine runs, leaves the limit out and says so. All
    // three birds still get positions.
    m_window.Label2->setValue("-1");
    m_window.Label3->setValue("");
    m_window.FormClick();
    EXPECT_EQ(m_messages.texts(), (Strings{"Member bird limit -1 is below 0 and was not applied."}));
    EXPECT_EQ(byVelocity("Beaufort", "DivPosition"), (Strings{"1", "2", "3"}));
}

TEST_F(RaceMultiWindow, VariablePlacesFlagsAreSharedAndStaySet)
{
    // A reference to the shared flags, so a change made here is one the window sees.
    auto& flags = ui::variablePlacesFlags();
    EXPECT_FALSE(m_window.engineSettings().racePlacesVar);
    EXPECT_EQ(m_window.Label5->value(), "Label5");

    flags.racePlaces = true;   // set by the variable places window
    // A copy taken at this moment; the later change through Label6 does not reach it.
    auto settings = m_window.engineSettings();
    EXPECT_TRUE(settings.racePlacesVar);
    EXPECT_FALSE(settings.schemeRacePlacesVar);
    EXPECT_EQ(m_window.Label5->value(), "Var");

    // The other direction: a label that reads "Var" sets the shared flag when the settings are
    // next read.
    m_window.Label6->setValue("Var");   // set on the label itself
    EXPECT_TRUE(m_window.engineSettings().schemeRacePlacesVar);
    EXPECT_TRUE(flags.schemeRacePlaces);

    EXPECT_EQ(settings.level, race::Level::Division);
    EXPECT_EQ(settings.database, "Pavset1");
}

TEST_F(RaceMultiWindow, SettingAFlagHereSetsTheSharedOne)
{
    m_window.setSchemeRacePlacesVariable();
    EXPECT_TRUE(ui::variablePlacesFlags().schemeRacePlaces);
    // The two flags are independent, and the label of the unset one keeps its caption.
    EXPECT_FALSE(ui::variablePlacesFlags().racePlaces);
    EXPECT_EQ(m_window.Label6->value(), "Var");
    EXPECT_EQ(m_window.Label5->value(), "Label5");
}

}
