// The normal scheme definition without widgets: every path of the sequence ends
// with exactly one step asking for the run, and the row holds the answers.
#include "schemes_fixture.h"

#include "schemes/scheme_definition.h"

#include <functional>

using namespace schemes;

namespace {

// Drives SchemeDefinition the way a wizard would and checks both the WizardStep each call returns
// and the rows it leaves in the tables. A definition has to get a name through acceptName() and
// then enterRaces() before its options act; after that each choice names the next group until one
// step sets calculate. The tests reach the stored answers through the SchemeRegister row called
// "Champ", and the last one hands a finished definition to the calculation run.
class SchemeDefinitionTest : public SchemesTest {
protected:
    // The registered bird matters to the path that selects birds: with an empty BirdRegister,
    // Option::SelectBirds returns a message instead of going on, as the failure test shows.
    void SetUp() override
    {
        SchemesTest::SetUp();
        addMember("1", "Kestrels");
        addMember("2", "Kestrels");
        addRace("Race A", "Y", {});
        addRace("Race B", "", {}, 0, 0);
        addRow("BirdRegister", {{"RingNo", "100"}, {"Letters", "ZA"}, {"Year", "2025"}, {"MemberName", "M 1"}});
    }

    // Finds the "Champ" row by position in two columns of the same table. The "<no row>" result
    // keeps a missing row apart from a field that is present but empty.
    std::string field(const std::string& f) const
    {
        const auto names = column("SchemeRegister", "SchemeName");
        const auto values = column("SchemeRegister", f);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == "Champ")
                return values[i];
        return "<no row>";
    }
};

using Action = std::function<WizardStep(SchemeDefinition&)>;

// The option is captured by value because the action is stored in a case table and run long after
// this call has returned.
Action opt(Option o) { return [o](SchemeDefinition& d) { return d.choose(o); }; }

}

// Plays each case from a fresh name to its last step, then compares the stored row with the
// answers given.
TEST_F(SchemeDefinitionTest, EveryPathWritesItsAnswersAndEndsInOneRun)
{
    // want holds just the fields a case is about; other fields of the row are not compared.
    struct Case {
        const char* what;
        std::vector<Action> steps;
        testsupport::FieldValues want;
        WizardGroup last;
    };
    // Captures the pointer, not the text, so it has to be given string literals or other text that
    // outlives the case table.
    const auto places = [](const char* n) { return Action([n](SchemeDefinition& d) { return d.acceptNumber(n); }); };
    const auto points = Action([](SchemeDefinition& d) { return d.pointsCompleted(); });
    const auto done = Action([](SchemeDefinition& d) { return d.selectionCompleted(); });
    // The last step depends on the kind of points. With PointBasis FirstN or All the number or
    // percentage ends the path: "20" after FixedPlaces is stored in Places and asks for the run.
    // With Second, Spes1A, Spes1B and Spes2 a points list still follows, so there the number must
    // not ask for the run and pointsCompleted() does. Two-bird averages end with their own number,
    // and the 25% best bird ends on the option itself.
    const Case cases[] = {
        {"normal scheme, fixed places",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::AllBirds), opt(Option::OnlyFirstBirdCounts),
          opt(Option::NormalScheme), opt(Option::FixedPlaces), places("20")},
         {{"Race", "All"}, {"Member", "All"}, {"Bird", "All"}, {"Award", "Points"}, {"PointBasis", "FirstN"},
          {"PlaceFixVar", "Fixed"}, {"Places", "20"}},
         WizardGroup::Start},
        {"selected races and members, top 10%",
         {opt(Option::SelectedRaces), done, opt(Option::SelectMembers), opt(Option::OnlyPointsIfOnBoard), done,
          opt(Option::AllBirds), opt(Option::AllBirdsCount), opt(Option::VariablePlacesOption),
          opt(Option::TopTenPercent)},
         {{"Race", "Selected"}, {"Member", "SelectA"}, {"PointBasis", "All"}, {"PlaceFixVar", "Variable"},
          {"PlaceVar", "10%"}},
         WizardGroup::Start},
        {"selected birds, per 10 positions: the list follows the places",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::SelectBirds), done,
          opt(Option::Per10Positions), opt(Option::FixedPlaces), places("50"), points},
         {{"Bird", "Selected"}, {"PointBasis", "Second"}, {"Places", "50"}},
         WizardGroup::Start},
        {"special, all birds, 20%",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::AllBirds), opt(Option::SpecialPerPosition),
          opt(Option::SpecialAllBirds), opt(Option::VariablePlacesOption), opt(Option::TopTwentyPercent), points},
         {{"PointBasis", "Spes2"}, {"PlaceVar", "20%"}},
         WizardGroup::Start},
        {"special, first bird retained, places per race",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::AllBirds), opt(Option::SpecialPerPosition),
          opt(Option::SpecialOnlyFirstBird), opt(Option::RetainOnlyFirstBird), opt(Option::VariablePlacesOption),
          opt(Option::PerRacePlaces), [](SchemeDefinition& d) { return d.closeRacePlaces(); }, points},
         {{"PointBasis", "Spes1A"}, {"PlaceVar", "Odd"}},
         WizardGroup::Start},
        {"special, all birds retained",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::AllBirds), opt(Option::SpecialPerPosition),
          opt(Option::SpecialOnlyFirstBird), opt(Option::RetainAllBirds), opt(Option::FixedPlaces), places("5"),
          points},
         {{"PointBasis", "Spes1B"}},
         WizardGroup::Start},
        {"two-bird averages",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::AllBirds), opt(Option::OnlyFirstBirdCounts),
          [](SchemeDefinition& d) { return d.twoBirdAverages("30"); }},
         {{"PointBasis", "FirstA"}, {"Places", "30"}},
         WizardGroup::Start},
        {"one-bird averages keeps its birds through All Birds",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::OneBirdAverages), opt(Option::AllBirds),
          opt(Option::FixedPlaces), places("10")},
         {{"PointBasis", "FirstN"}, {"Bird", "Best1"}, {"Member", "SelectS"}},
         WizardGroup::Start},
        {"nominated birds",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::NominatedBirds),
          [](SchemeDefinition& d) { return d.nominate("Noms1"); }, opt(Option::AllBirdsCount),
          opt(Option::FixedPlaces), places("10")},
         {{"Bird", "Noms1"}, {"Award", "Points"}},
         WizardGroup::Start},
        {"best bird of the hens",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::BestBird),
          [](SchemeDefinition& d) { return d.bestOfGroup(GroupChoice::Hens); }, opt(Option::FixedPlaces),
          places("10")},
         {{"Bird", "BestHen"}, {"PointBasis", "All"}},
         WizardGroup::Start},
        {"best bird, no special group",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::BestBird), opt(Option::NoSpecialGroup),
          opt(Option::FixedPlaces), places("10")},
         {{"Bird", "Best"}, {"PointBasis", "All"}},
         WizardGroup::Start},
        {"group of cocks and babies, best of the last ticked",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::BirdGroup),
          [](SchemeDefinition& d) { return d.tickGroup(GroupChoice::Cocks); },
          [](SchemeDefinition& d) { return d.tickGroup(GroupChoice::Babies); },
          [](SchemeDefinition& d) { return d.yesBestBird({GroupChoice::Cocks, GroupChoice::Babies}); },
          opt(Option::FixedPlaces), places("10")},
         {{"Bird", "BestCock"}, {"PointBasis", "All"}},
         WizardGroup::Start},
        {"only the group",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::BirdGroup),
          [](SchemeDefinition& d) { return d.tickGroup(GroupChoice::Old); }, opt(Option::NoOnlyGroup),
          opt(Option::FixedPlaces), places("10")},
         {{"Bird", "Group"}},
         WizardGroup::Start},
        {"best bird 25% runs at once",
         {opt(Option::AllRaces), opt(Option::AllMembers), opt(Option::BestBird25)},
         {{"Bird", "Best"}, {"PlaceVar", "25%"}, {"Award", "Points"}},
         WizardGroup::Start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchemeDefinition d(folder());
        d.enterName();
        // An ASSERT, because without an accepted name there is no "Champ" row and every later
        // check of the case would fail for that reason alone.
        ASSERT_EQ(d.acceptName("Champ").next, WizardGroup::Races);
        d.enterRaces();
        int runs = 0;
        // Declared outside the loop so that the checks below see the step returned by the last
        // action.
        WizardStep step;
        for (const auto& action : c.steps) {
            step = action(d);
            // Checked at each step, since an ignored or refused action would otherwise go
            // unnoticed until the row turned out wrong.
            EXPECT_TRUE(step.acted);
            EXPECT_FALSE(step.message);
            runs += step.calculate;
        }
        // One request in total, together with the last step being the one that asks, proves that
        // no earlier step set calculate.
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(step.calculate);
        EXPECT_EQ(step.next, c.last);
        // std::get throws if a value is not held as a string, so numbers in want are written as
        // text, such as "20".
        for (const auto& [f, v] : c.want)
            EXPECT_EQ(field(f), std::get<std::string>(v)) << f;
        // Every case uses the name "Champ", which would be refused as already used if the register
        // were kept. Nothing here resets the list tables, so rows that one case adds to them are
        // not cleared by this step.
        deleteTableFiles("SchemeRegister");
        open();
    }
}

// Checks the calls that must be turned away: options and group boxes at the wrong moment report
// acted as false, while a used name gives a message and puts the focus back on the field.
TEST_F(SchemeDefinitionTest, GatesAndNamesRefuseOrIgnore)
{
    addScheme("Club Champion of the Year 2026 Old");
    SchemeDefinition d(folder());
    // Not busy: a races option does nothing.
    EXPECT_FALSE(d.choose(Option::AllRaces).acted);
    // The first two names are refused although no row holds them. The last one differs from the
    // stored scheme only from its 32nd character on, so the check goes by the leading part of a
    // long name and not by the whole of it.
    for (const char* used : {"MemberLimit", "CRPU Awards", "Club Champion of the Year 2026 Old",
                             "Club Champion of the Year 2026 Young"}) {
        SCOPED_TRACE(used);
        const auto step = d.acceptName(used);
        EXPECT_EQ(step.message, "Scheme Name Aready Used");
        EXPECT_TRUE(step.focusField);
    }
    // Still the single row from addScheme(): a refused name leaves nothing behind.
    EXPECT_EQ(rowCount("SchemeRegister"), 1);
    // A name of blanks is turned away by staying put, with no next group and no new row.
    EXPECT_EQ(d.acceptName("   ").next, WizardGroup::None);
    EXPECT_EQ(rowCount("SchemeRegister"), 1);

    d.acceptName("Champ");
    d.enterRaces();
    // The group boxes act only while a group choice is open.
    EXPECT_FALSE(d.tickGroup(GroupChoice::Old).acted);
    EXPECT_FALSE(d.choose(Option::NoOnlyGroup).acted);
    // This choice opens the group boxes; the same tick that was ignored above acts from here on.
    d.choose(Option::BirdGroup);
    EXPECT_TRUE(d.tickGroup(GroupChoice::Old).acted);
    EXPECT_TRUE(d.tickGroup(GroupChoice::Old).acted);   // twice, one row
    EXPECT_EQ(column("SchemeBirdGroup", "Group"), std::vector<std::string>{"Old Birds"});
    // Going back to the name ends the choosing, so options are ignored again as they were before
    // the first name.
    d.enterName();
    EXPECT_FALSE(d.choose(Option::NormalScheme).acted);
}

// Each refused number must leave its scheme's row unfilled, which is checked for all cases
// together after the loop.
TEST_F(SchemeDefinitionTest, FailureMessagesWriteNothing)
{
    struct Case {
        const char* what;
        Action action;
        const char* message;
        const char* fieldName;
    };
    const Case cases[] = {
        {"places empty", [](SchemeDefinition& d) { return d.acceptNumber(""); },
         "A number must be entered regardless of the type of scheme", "Places"},
        {"places text", [](SchemeDefinition& d) { return d.acceptNumber("ten"); },
         "'ten' is not a valid integer value", "Places"},
        {"places negative", [](SchemeDefinition& d) { return d.acceptNumber("-3"); },
         "'-3' is not a valid integer value", "Places"},
        {"winner's points empty", [](SchemeDefinition& d) { return d.twoBirdAverages(""); },
         "First enter what points the winner must receive", "PointBasis"},
        {"winner's points text", [](SchemeDefinition& d) { return d.twoBirdAverages("1.5"); },
         "'1.5' is not a valid integer value", "PointBasis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchemeDefinition d(folder());
        // The register is kept between cases, so each needs a name of its own. That also leaves
        // all their rows in place for the two loops below.
        d.acceptName(std::string("S ") + c.what);
        d.enterRaces();
        // The number goes in straight after enterRaces(), so the check of the text is shown not to
        // depend on which options came before.
        const auto step = c.action(d);
        EXPECT_EQ(step.message, c.message);
        EXPECT_TRUE(step.focusField);
        EXPECT_FALSE(step.calculate);
    }
    for (const auto& value : column("SchemeRegister", "Places"))
        EXPECT_EQ(value, "");
    for (const auto& value : column("SchemeRegister", "PointBasis"))
        EXPECT_EQ(value, "");

    // Removes the bird added in SetUp() and opens the tables again, which leaves a register with
    // no bird to choose from.
    deleteTableFiles("BirdRegister");
    open();
    SchemeDefinition d(folder());
    d.acceptName("No birds");
    d.enterRaces();
    EXPECT_EQ(d.choose(Option::SelectBirds).message, "No Birds are Registed to Choose from");
    for (const auto& value : column("SchemeRegister", "Bird"))
        EXPECT_EQ(value, "");
}

// Follows the general points list into the scheme's own list, where one number is already present.
TEST_F(SchemeDefinitionTest, PointsListsCopyOnlyPointsAboveZeroAndSkipListedNumbers)
{
    store::Table second(folder(), "SecondList");
    second.open();
    for (second.first(); !second.eof(); second.next()) {
        const auto n = second.asInteger("Number");
        second.edit();
        // Sets every row, so the result does not depend on what the list held before: 10 and 5
        // points for numbers 1 and 2, -1 for number 3 and 0 for the rest.
        second.setInteger("Points", n == 1 ? 10 : n == 2 ? 5 : n == 3 ? -1 : 0);
        second.post();
    }
    // Number 2 is listed beforehand with 99, a value that differs from the 5 in the general list,
    // so an overwrite would show. The scheme ends with 1 at 10 and 2 still at 99; the negative and
    // zero entries are left out.
    addRow("SchemeSecondList", {{"SchemeName", "Champ"}, {"Number", 2}, {"Points", 99}});
    SchemeDefinition d(folder());
    d.acceptName("Champ");
    d.enterRaces();
    d.choose(Option::Per10Positions);
    d.choose(Option::FixedPlaces);
    // Per10Positions makes the number lead on to the points list instead of asking for the run.
    EXPECT_EQ(d.acceptNumber("30").next, WizardGroup::PointsList);
    EXPECT_EQ(d.nextPointsList(), NextPointsList::None);
    d.pointsCompleted();
    EXPECT_EQ(column("SchemeSecondList", "Number"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("SchemeSecondList", "Points"), (std::vector<std::string>{"10", "99"}));
}

TEST_F(SchemeDefinitionTest, OneBirdAveragesAddsOnlyWhatIsNotListed)
{
    SchemeDefinition d(folder());
    d.acceptName("Champ");
    d.enterRaces();
    d.choose(Option::AllRaces);
    // One member and one race are listed by hand before the option fills both lists. It has to add
    // member 1 and Race A and leave the listed ones alone; adding without looking would give three
    // entries in each list.
    addRow("SchemeMembers", {{"SchemeName", "Champ"}, {"MemNo", "2"}, {"MemberName", "Picked"}});
    addRow("SchemeRaces", {{"SchemeName", "Champ"}, {"RaceName", "Race B"}});
    const auto step = d.choose(Option::OneBirdAverages);
    EXPECT_FALSE(step.message);
    EXPECT_EQ(step.next, WizardGroup::Places);
    EXPECT_EQ(column("SchemeRaces", "RaceName"), (std::vector<std::string>{"Race A", "Race B"}));
    EXPECT_EQ(column("SchemeMembers", "MemNo"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SchemeDefinitionTest, TheDefinedSchemeIsCalculatedByTheRun)
{
    SchemeDefinition d(folder());
    d.acceptName("Champ");
    d.enterRaces();
    // The same answers as the first path of the table above. The returned steps are ignored here
    // because that test already checks them one by one.
    for (Option o : {Option::AllRaces, Option::AllMembers, Option::AllBirds, Option::OnlyFirstBirdCounts,
                     Option::NormalScheme, Option::FixedPlaces})
        d.choose(o);
    ASSERT_TRUE(d.acceptNumber("10").calculate);
    // The definition asks for the run but does not start it; the caller passes the name on, as
    // done here.
    const auto out = calculationRun().newScheme(d.newSchemeName());
    EXPECT_EQ(out.message, "New Scheme Calculated for Races Flown");
    // Comparing with a vector of one empty string checks two things: the register still has a
    // single row, and its Calc field is empty after the run.
    EXPECT_EQ(column("SchemeRegister", "Calc"), std::vector<std::string>{""});
}
