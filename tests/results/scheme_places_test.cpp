// The places per race of selected-member schemes: the schemes offered, seeding
// once from the organisation's places, and the edited rows written back to the
// picked scheme alone.
#include "open_organisation.h"
#include "results/scheme_places.h"
#include "store/engine.h"
#include "store/table.h"
#include "table_rows.h"

namespace {

using Texts = std::vector<std::string>;

// Three tables take part. RacePlaces holds the organisation's places, RacePlacesTemp is the
// working copy for the picked scheme, and SchemeRacePlaces keeps the saved rows of all schemes. A
// test loads a scheme, types into the copy and writes it back.
class SchemePlaces : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        for (const auto& [race, places] : {std::pair{"Aliwal", "5"}, {"Kimberley", "10"}, {"Upington", "20"}})
            addRow("RacePlaces", {{"RaceName", race}, {"Places", places}});
    }
    void scheme(const std::string& name, const std::string& member)
    {
        addRow("SchemeRegister", {{"SchemeName", name}, {"Member", member}});
    }
    Texts places(const char* table, const char* field = "Places") const
    {
        return testsupport::column(folder(), table, field);
    }
    // Types places into the grid's copy, row by row.
    void typePlaces(const Texts& values) const
    {
        store::Table temp(folder(), "RacePlacesTemp");
        temp.open();
        std::size_t i = 0;
        // Ends at the shorter of the two lists, so rows beyond the given values keep what they
        // had. An empty text is written like any other value.
        for (temp.first(); !temp.eof() && i < values.size(); temp.next(), ++i) {
            temp.edit();
            temp.setString("Places", values[i]);
            temp.post();
        }
    }
};

TEST_F(SchemePlaces, SeededOnceAndWrittenBackToThePickedSchemeAlone)
{
    const std::string longName = "Selected Members Young Bird Series";   // past 23 characters
    scheme(longName, "SelectS");
    scheme("Average", "All");
    scheme("Derby Own", "SelectS");
    store::engine().closeAll();

    const auto choice = results::selectedMemberSchemes(folder());
    // "Average" is left out because its member setting is not SelectS, and the names come back
    // sorted, not in the order they were added.
    EXPECT_EQ(choice.schemes, (Texts{"Derby Own", longName}));
    EXPECT_FALSE(choice.clash);

    EXPECT_EQ(results::loadSchemePlaces(folder(), "Derby Own"), 3);
    // Seeding takes over the races but not the organisation's 5, 10 and 20: the places start
    // blank.
    EXPECT_EQ(places("RacePlacesTemp"), (Texts{"", "", ""}));
    typePlaces({"3", "4", "6"});
    EXPECT_EQ(results::writeBackSchemePlaces(folder(), "Derby Own"), 3);

    // Comes too late for Derby Own, which keeps its three races, but in time for the second
    // scheme, which gets four.
    addRow("RacePlaces", {{"RaceName", "Bloemfontein"}, {"Places", "8"}});   // after the seeding
    EXPECT_EQ(results::loadSchemePlaces(folder(), longName), 4);
    // Typed in race order: Aliwal 1, Bloemfontein 2, Kimberley blank, Upington 9.
    typePlaces({"1", "2", "", "9"});
    EXPECT_EQ(results::writeBackSchemePlaces(folder(), longName), 4);
    EXPECT_EQ(results::loadSchemePlaces(folder(), "Derby Own"), 3);   // not seeded again
    EXPECT_EQ(places("RacePlacesTemp", "RaceName"), (Texts{"Aliwal", "Kimberley", "Upington"}));
    EXPECT_EQ(places("RacePlacesTemp"), (Texts{"3", "4", "6"}));

    // The long name is stored cut to 23 characters, and the space after "Young" is the 23rd.
    EXPECT_EQ(places("SchemeRacePlaces", "SchemeName"),
              (Texts{"Derby Own", "Derby Own", "Derby Own", "Selected Members Young ", "Selected Members Young ",
                     "Selected Members Young ", "Selected Members Young "}));
    EXPECT_EQ(places("SchemeRacePlaces"), (Texts{"3", "4", "6", "1", "2", "", "9"}));
    // The organisation's own places are untouched by both write-backs.
    EXPECT_EQ(places("RacePlaces"), (Texts{"5", "8", "10", "20"}));
}

TEST_F(SchemePlaces, SchemesSharingTheirFirst23CharactersAreNamedInAMessage)
{
    // The two names differ only in their last letter, so cut to 23 characters they would share one
    // set of saved rows.
    scheme("Selected Members Young Birds A", "SelectS");
    scheme("Selected Members Young Birds B", "SelectS");
    store::engine().closeAll();
    const auto choice = results::selectedMemberSchemes(folder());
    // Fatal on purpose, since the next check dereferences the message.
    ASSERT_TRUE(choice.clash);
    EXPECT_NE(choice.clash->find("\"Selected Members Young Birds A\" and \"Selected Members Young Birds B\""),
              std::string::npos);
}

}
