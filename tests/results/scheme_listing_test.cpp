// The schemes listed for a race's scheme print, and the pick left alone.
#include "results/scheme_listing.h"

#include "catalogue_folder.h"

class SchemeListing : public CatalogueFolder {
protected:
    void SetUp() override { apply(); }
    void scheme(const std::string& name, const std::string& race, const std::string& member,
                const std::string& bird, const std::string& basis = "")
    {
        addRow("SchemeRegister",
               {{"SchemeName", name}, {"Race", race}, {"Member", member}, {"Bird", bird}, {"PointBasis", basis}});
    }
};

TEST_F(SchemeListing, SchemesThatNarrowTheRaceOneRowEach)
{
    scheme("All", "", "", "");                              // everyone: not listed
    scheme("Best", "", "SelectS", "Best1");                 // best birds of chosen members: not listed
    scheme("Both", "", "SelectS", "Group", "Spes1A");       // members and birds: one row with both
    scheme("Chosen", "", "SelectS", "", "Spes1A");
    scheme("Elsewhere", "Selected", "", "Selected");        // its races leave this one out
    scheme("Here", "Selected", "", "Selected");
    addRow("SchemeRaces", {{"SchemeName", "Here"}, {"RaceName", "Race"}});
    addRow("SchemeRaces", {{"SchemeName", "Elsewhere"}, {"RaceName", "Other"}});

    EXPECT_EQ(results::listSchemesForRace(folder(), "Race"), 3);
    EXPECT_EQ(column("SchemeTemp", "SchemeName"), (std::vector<std::string>{"Both", "Chosen", "Here"}));
    EXPECT_EQ(column("SchemeTemp", "Member"), (std::vector<std::string>{"SelectS", "SelectS", ""}));
    EXPECT_EQ(column("SchemeTemp", "PointBasis"), (std::vector<std::string>{"Spes1A", "Spes1A", ""}));
    EXPECT_EQ(column("SchemeTemp", "Bird"), (std::vector<std::string>{"Group", "", "Selected"}));

    // Listing again starts afresh rather than running into the rows of the last listing.
    EXPECT_EQ(results::listSchemesForRace(folder(), "Race"), 3);
    results::keepSchemeOnly(folder(), "Chosen");
    EXPECT_EQ(column("SchemeTemp", "SchemeName"), std::vector<std::string>{"Chosen"});
}
