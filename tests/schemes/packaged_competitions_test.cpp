// Packaged competitions: each package's row, the Saplo nominations by level, the
// award buttons and the names they need.
#include "schemes_fixture.h"

#include "schemes/packaged_competitions.h"

using namespace schemes;

namespace {

// Runs the package choices against a register and reads it back in one comparable form.
class PackagesTest : public SchemesTest {
protected:
    // The register as "name:Award:Bird" lines.
    std::vector<std::string> registerRows() const
    {
        // The three columns are read one by one and joined by index, so they must come in the same
        // row order. An empty award or bird leaves its place between the colons empty, as in "CRPU
        // Awards::".
        const auto names = column("SchemeRegister", "SchemeName");
        const auto award = column("SchemeRegister", "Award");
        const auto bird = column("SchemeRegister", "Bird");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < names.size(); ++i)
            out.push_back(names[i] + ":" + award[i] + ":" + bird[i]);
        return out;
    }
};

}

TEST_F(PackagesTest, EachOptionWritesItsRow)
{
    struct Case {
        const char* name;
        // Kept as a call to make later: the loop must have the name accepted before the package is
        // chosen.
        std::function<PackageStep()> choose;
        const char* row;
        bool calculate;
    };
    // The inter-club packages do not ask for a calculation; the UPR and Saplo ones do.
    const Case cases[] = {
        {"Inter A", [&] { return interClubCompetition(folder(), "Inter A", Award::Inter1); }, "Inter A:Inter1:", false},
        {"Inter C", [&] { return interClubCompetition(folder(), "Inter C", Award::Inter3); }, "Inter C:Inter3:", false},
        {"Lofts", [&] { return uprCompetition(folder(), "Lofts", Award::Loft); }, "Lofts:Loft:", true},
        {"Aces", [&] { return uprCompetition(folder(), "Aces", Award::Ace); }, "Aces:Ace:", true},
        {"Teams", [&] { return uprCompetition(folder(), "Teams", Award::Team); }, "Teams:Team:", true},
        {"Saplo", [&] { return saploScheme(folder(), "Saplo", race::Level::Club); }, "Saplo:Saplo:3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is empty when the name is accepted and holds the refusal otherwise. A name
        // already in the register is refused, as "Aces" is after the loop.
        ASSERT_FALSE(acceptPackageName(folder(), c.name));
        const auto step = c.choose();
        EXPECT_FALSE(step.message);
        EXPECT_EQ(step.calculate, c.calculate);
        EXPECT_EQ(step.scheme, c.name);
        // Rows of earlier cases stay in the register, so the wanted row is searched for among all
        // of them.
        const auto all = registerRows();
        EXPECT_NE(std::find(all.begin(), all.end(), c.row), all.end());
    }
    EXPECT_EQ(acceptPackageName(folder(), "Aces"), "Scheme Name Aready Used");
    // One row per case: choosing a package fills the row of the accepted name, and the refused
    // "Aces" adds none.
    EXPECT_EQ(rowCount("SchemeRegister"), 6);
}

TEST_F(PackagesTest, EmptyNamesWriteNothing)
{
    // A blank name brings no message here, but no row either; the refusal comes when a package is
    // chosen.
    EXPECT_FALSE(acceptPackageName(folder(), "   "));
    EXPECT_EQ(interClubRefusal(""), "First enter a name for the Inter Club Competition");
    EXPECT_EQ(interClubCompetition(folder(), "", Award::Inter2).message,
              "First enter a name for the Inter Club Competition");
    EXPECT_EQ(saploScheme(folder(), "", race::Level::Club).message, "First enter a name for the Saplo Rating Scheme");
    // A name of one space counts as empty for the UPR packages too.
    EXPECT_TRUE(uprCompetition(folder(), " ", Award::Ace).message);
    EXPECT_EQ(rowCount("SchemeRegister"), 0);
    EXPECT_EQ(rowCount("Nominations"), 0);
}

TEST_F(PackagesTest, SaploNominatesEveryRaceOnceAtTheLevelAbove)
{
    struct Case {
        race::Level level;
        const char* nomsLevel;
    };
    const Case cases[] = {{race::Level::Club, "Fed"},
                          {race::Level::Division, "Division/Group"},
                          {race::Level::Federation, "Federation/Union"},
                          {race::Level::Combine, "Fed/Union Combine"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nomsLevel);
        // Set together with `open`, so that the fixture's level and the opened folder agree before
        // the schemes are calculated.
        m_level = c.level;
        open(c.level);
        // The races differ in their flag, "Y" and empty, and both must be nominated.
        addRace("Race A", "Y", {});
        addRace("Race B", "", {});
        acceptPackageName(folder(), "Saplo 1");
        ASSERT_FALSE(saploScheme(folder(), "Saplo 1", c.level).message);
        acceptPackageName(folder(), "Saplo 2");
        // The second scheme finds both races nominated already. The list must stay at two rows
        // instead of growing to four, and the scheme is still to be calculated.
        const auto second = saploScheme(folder(), "Saplo 2", c.level);
        EXPECT_TRUE(second.calculate);
        EXPECT_EQ(column("Nominations", "RaceName"), (std::vector<std::string>{"Race A", "Race B"}));
        EXPECT_EQ(column("Nominations", "NomsLevel"), (std::vector<std::string>{c.nomsLevel, c.nomsLevel}));
        // The name returned by the step is what the calculation takes, so this also proves that
        // the row can be found.
        EXPECT_EQ(calculationRun().newScheme(second.scheme).message, "New Scheme Calculated for Races Flown");
    }
}

TEST_F(PackagesTest, AwardButtonsNameTheTypedRowOrLeaveTheRegister)
{
    // With no typed name the package row is made.
    auto step = effectAwards(folder(), "CRPU Awards", "");
    EXPECT_EQ(step.scheme, "CRPU Awards");
    EXPECT_TRUE(step.calculate);
    EXPECT_EQ(registerRows(), std::vector<std::string>{"CRPU Awards::"});

    // The typed competition's row takes the package's name.
    acceptPackageName(folder(), "Union");
    // "Union" is renamed rather than joined by a new row, which leaves two rows in the register.
    effectAwards(folder(), "UPR Awards", "Union");
    EXPECT_EQ(registerRows(), (std::vector<std::string>{"CRPU Awards::", "UPR Awards::"}));

    // With the package there, the typed row stays with its name alone.
    acceptPackageName(folder(), "Again");
    step = effectAwards(folder(), "CRPU Awards", "Again");
    // The step names the package's row, not the typed one, so a calculation goes to the row that
    // holds the awards.
    EXPECT_EQ(step.scheme, "CRPU Awards");
    EXPECT_EQ(registerRows(), (std::vector<std::string>{"Again::", "CRPU Awards::", "UPR Awards::"}));
}
