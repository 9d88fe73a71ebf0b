// The race programme window: the three steps with their colours, the name checked
// when left, and the race and station changes with their messages.
#include "station_windows_fixture.h"

#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWindow>

using testsupport::click;
using testsupport::control;
using testsupport::type;
using Column = std::vector<std::string>;

namespace {

// The panel of the step at hand is grey and the other one silver: Panel1 starts grey, a click on a
// station greys Panel2, and an added race brings the grey back to Panel1.
const QColor grey(128, 128, 128);
const QColor silver(192, 192, 192);

// The helpers reach controls by their names as text, so a renamed control shows up when the tests
// run, not when they are compiled.
class RaceAddWindowTest : public StationWindowsTest {
protected:
    TRaceAddWindow& w() { return window<TRaceAddWindow>(); }
    QColor colourOf(const char* area) { return control(w(), area)->palette().color(QPalette::Window); }
    // Qt counts a control as visible only when its window and all its parents are shown, so true
    // here needs the window itself on screen as well.
    bool visible(const char* name) { return control(w(), name)->isVisible(); }
    QString text(const char* edit) { return control<QLineEdit>(w(), edit)->text(); }
    // Looks at all three types, since a button left checked after an add or a refusal would show a
    // choice nobody made for the next race.
    bool anyTypeChosen()
    {
        for (const char* name : {"NormalRadio", "AdditionalRadio", "SpecialRadio"})
            if (control<QRadioButton>(w(), name)->isChecked())
                return true;
        return false;
    }
    // The three steps: a click on the station, the name typed and left, a click on the type.
    void addRace(const QString& station, const QString& name, const char* typeButton)
    {
        // This click also puts the station into the name field as a proposal, so the name has to
        // be typed after it or it would be overwritten.
        clickRow(w(), "DBGrid1", station);
        type(w(), "RaceNameEdit", name);
        click(w(), typeButton);
    }
    // Joins name, type and station of each RaceMap1 row into one text, so one comparison checks
    // that the three belong together and how many rows there are.
    Column races() const
    {
        Column out;
        const auto names = column("RaceMap1", "RaceName"), types = column("RaceMap1", "RaceType"),
                   stations = column("RaceMap1", "RacePoint");
        for (std::size_t i = 0; i < names.size(); ++i)
            out.push_back(names[i] + "/" + types[i] + "/" + stations[i]);
        return out;
    }
};

}

// The start differs from the next test's in that no station is stored: with two stored there,
// neither the explanation nor the station window appears.
TEST_F(RaceAddWindowTest, WithoutAStationTheExplanationComesFirstAndTheStationWindowOpens)
{
    show<TRaceAddWindow>();
    EXPECT_EQ(w().windowTitle(), "Add Races to Racing program for the Season");
    EXPECT_TRUE(visible("ExplainPanel"));
    auto& station = window<TNewRacePointWindow>();
    EXPECT_TRUE(station.isVisible());
    // Kept in front of the programme, which comes up after it.
    ASSERT_NE(station.windowHandle(), nullptr);
    EXPECT_EQ(station.windowHandle()->transientParent(), w().windowHandle());

    // Closed without a station: the programme comes back without opening it again.
    click(station, "BitBtn2");
    EXPECT_FALSE(station.isVisible());
    EXPECT_TRUE(w().isVisible());
    click(w(), "ExplainCloseBtn");
    EXPECT_FALSE(visible("ExplainPanel"));

    // Its own button opens it; a station added there is in the grid once it closes.
    click(w(), "NewStationBtn");
    EXPECT_TRUE(station.isVisible());
    type(station, "NameEdit", "Colesburg");
    click(station, "BitBtn1");
    station.close();
    EXPECT_EQ(gridColumn(w(), "DBGrid1"), QStringList{"Colesburg"});
    EXPECT_TRUE(messages.none());
}

TEST_F(RaceAddWindowTest, ARaceIsAddedInThreeSteps)
{
    addStation("Colesburg");
    addStation("Karoo");
    show<TRaceAddWindow>();
    EXPECT_FALSE(visible("ExplainPanel"));
    EXPECT_FALSE(window<TNewRacePointWindow>().isVisible());
    EXPECT_EQ(colourOf("Panel1"), grey);
    EXPECT_EQ(colourOf("Panel2"), silver);
    for (const char* name : {"RaceNameEdit", "Label3", "Label9", "NormalRadio", "SpecialRadio"})
        EXPECT_FALSE(control(w(), name)->isEnabled()) << name;

    clickRow(w(), "DBGrid1", "Colesburg");
    EXPECT_EQ(text("RaceNameEdit"), "Colesburg");   // proposed
    EXPECT_EQ(control<QLabel>(w(), "Label8")->text(), "Colesburg");
    EXPECT_TRUE(w().waitingForName());
    EXPECT_EQ(colourOf("Panel1"), silver);
    EXPECT_EQ(colourOf("Panel2"), grey);
    EXPECT_EQ(QApplication::focusWidget(), control(w(), "RaceNameEdit"));
    // The blanks around the name are typed on purpose: the tables below hold "1 Colesburg Open"
    // without them.
    type(w(), "RaceNameEdit", " 1 Colesburg Open ");
    click(w(), "NormalRadio");
    EXPECT_EQ(races(), Column{"1 Colesburg Open/Normal Program Races/Colesburg"});
    EXPECT_EQ(column("RacePlaces", "RaceName"), Column{"1 Colesburg Open"});
    EXPECT_EQ(gridColumn(w(), "DBGrid2", 1), QStringList{"1 Colesburg Open"});
    EXPECT_FALSE(w().waitingForName());
    EXPECT_FALSE(anyTypeChosen());
    EXPECT_EQ(colourOf("Panel1"), grey);

    addRace("Colesburg", "1 Colesburg Open", "SpecialRadio");
    addRace("Karoo", "1 Colesburg Open", "NormalRadio");
    // One message for two attempts: the special race was added, the normal one refused although
    // its station was Karoo. Name and type together must be new; the station makes no difference.
    EXPECT_EQ(messages.texts(), Column{"Race Name Already on List!"});
    EXPECT_EQ(races(), (Column{"1 Colesburg Open/Normal Program Races/Colesburg",
                               "1 Colesburg Open/Special Races/Colesburg"}));
    // Two races with one name share one RacePlaces row.
    EXPECT_EQ(rowCount("RacePlaces"), 1);
    EXPECT_FALSE(w().waitingForName());
}

TEST_F(RaceAddWindowTest, ANameTheRuleRefusesIsToldWhenLeftAndNeverAdded)
{
    addStation("Colesburg");
    show<TRaceAddWindow>();
    struct Case { const char* typed; std::string message; };
    const Case cases[] = {
        {"1.Colesburg", "The Race Name may not have a - . Fullstop - in it. Please correct"},
        {"Colesburg;Open", "The Race Name may not have a - ; - in it. Please correct"},
        {"FixList", "The Race Name FixList is the name of the program's own table FixList. Please choose another "
                    "Race Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        clickRow(w(), "DBGrid1", "Colesburg");
        // Typing here includes leaving the field, and leaving it is what brings the message; the
        // focus is then put back so that the name can be corrected.
        type(w(), "RaceNameEdit", c.typed);
        EXPECT_EQ(messages.texts(), Column{c.message});
        EXPECT_EQ(QApplication::focusWidget(), control(w(), "RaceNameEdit"));
        click(w(), "NormalRadio");   // told once only
        EXPECT_EQ(messages.texts(), Column{c.message});
        // The refused click changes nothing: the window still waits for a name and the type button
        // is released again.
        EXPECT_TRUE(w().waitingForName());
        EXPECT_FALSE(anyTypeChosen());
    }
    // An empty name is refused only when the type is chosen.
    messages.clear();
    type(w(), "RaceNameEdit", "");
    EXPECT_TRUE(messages.none());
    click(w(), "NormalRadio");
    EXPECT_EQ(messages.texts(), Column{"The Race Name may not be empty. Please enter a Race Name"});
    // The field takes no 22nd character.
    type(w(), "RaceNameEdit", "1234567890123456789012");
    EXPECT_EQ(text("RaceNameEdit"), "123456789012345678901");
    // No refusal above, whether on leaving the field or at the type click, may have stored a race.
    EXPECT_EQ(rowCount("RaceMap1"), 0);
}

TEST_F(RaceAddWindowTest, RacesAreRenamedAndDeletedUnlessSettled)
{
    addStation("Colesburg");
    // The second value decides what may be done: Karoo with "Y" counts as flown and is refused
    // below, Noupoort with "N" may be renamed and deleted.
    addProgrammeRace("Karoo", "Y");
    addProgrammeRace("Noupoort", "N");
    // Gives Noupoort a row in the second table, to see that the rename and the deletion reach it
    // too.
    addRow("RacePlaces", {{"RaceName", "Noupoort"}, {"Places", "5"}});
    show<TRaceAddWindow>();

    click(w(), "RaceChangeBtn");
    EXPECT_EQ(messages.texts(), Column{"First click on the Race in the list!"});
    messages.clear();
    clickRow(w(), "DBGrid2", "Karoo", 1);
    click(w(), "RaceChangeBtn");
    click(w(), "RaceDeleteBtn");
    EXPECT_EQ(messages.texts(), (Column{"This Race was already flown!  Cannot be Changed",
                                        "This Race was already flown!  Cannot be Deleted"}));
    EXPECT_FALSE(visible("RenamePanel"));

    messages.clear();
    clickRow(w(), "DBGrid2", "Noupoort", 1);
    click(w(), "RaceChangeBtn");
    ASSERT_TRUE(visible("RenamePanel"));
    EXPECT_EQ(text("OldNameEdit"), "Noupoort");
    EXPECT_EQ(text("NewNameEdit"), "Noupoort");
    // Karoo is taken by the other race, so the rename is refused and the panel stays open for
    // another try.
    type(w(), "NewNameEdit", "Karoo");
    click(w(), "RenameOkBtn");
    EXPECT_EQ(messages.texts(), Column{"Race Name already on Record!"});
    EXPECT_TRUE(visible("RenamePanel"));
    type(w(), "NewNameEdit", "2 Noupoort");
    click(w(), "RenameOkBtn");
    EXPECT_FALSE(visible("RenamePanel"));
    // Rows come sorted by name rather than in the order stored: the new name starts with 2 and
    // moves ahead of Karoo.
    EXPECT_EQ(column("RaceMap1", "RaceName"), (Column{"2 Noupoort", "Karoo"}));
    EXPECT_EQ(column("RacePlaces", "RaceName"), Column{"2 Noupoort"});
    EXPECT_EQ(gridColumn(w(), "DBGrid2", 1), (QStringList{"2 Noupoort", "Karoo"}));

    // An empty new name only puts the panel away.
    click(w(), "RaceChangeBtn");
    // A single blank counts as empty.
    type(w(), "NewNameEdit", " ");
    click(w(), "RenameOkBtn");
    EXPECT_FALSE(visible("RenamePanel"));
    EXPECT_EQ(column("RaceMap1", "RaceName"), (Column{"2 Noupoort", "Karoo"}));

    click(w(), "RaceDeleteBtn");   // the race renamed is the race worked on
    EXPECT_EQ(column("RaceMap1", "RaceName"), Column{"Karoo"});
    EXPECT_EQ(rowCount("RacePlaces"), 0);
    // Still the one message since the last clear: the accepted rename, the blank name and the
    // deletion were all silent.
    EXPECT_EQ(messages.texts(), Column{"Race Name already on Record!"});
}

TEST_F(RaceAddWindowTest, AStationARaceNamesIsNeitherDeletedNorRenamed)
{
    addMember("1", "Jan", "Smit");
    addStation("Colesburg");
    addStation("Karoo");
    addStation("Noupoort");
    // Each station gets a distance row, so that a rename or deletion can be followed into
    // DistanceRecord, whose RaceName field holds the station.
    for (const char* station : {"Colesburg", "Karoo", "Noupoort"})
        addDistance("1", station, "Jan Smit", "100");
    // This one race naming Colesburg is enough to refuse both its deletion and its renaming.
    addRow("RaceMap1", {{"RaceName", "Colesburg Open"}, {"RaceType", "Special Races"}, {"RacePoint", "Colesburg"}});
    show<TRaceAddWindow>();

    clickRow(w(), "DBGrid1", "Colesburg");
    click(w(), "StationDeleteBtn");
    click(w(), "StationChangeBtn");
    EXPECT_EQ(messages.texts(), (Column{"This Race was already flown!  Race Station cannot be Deleted",
                                        "A Race in the Race Program is flown from this Race Station!  Race Station "
                                        "cannot be Changed"}));
    EXPECT_FALSE(visible("StationRenamePanel"));

    messages.clear();
    clickRow(w(), "DBGrid1", "Karoo");
    click(w(), "StationChangeBtn");
    ASSERT_TRUE(visible("StationRenamePanel"));
    EXPECT_EQ(text("OldStationEdit"), "Karoo");
    type(w(), "NewStationEdit", "Noupoort");
    click(w(), "StationRenameOkBtn");
    EXPECT_EQ(messages.texts(), Column{"Race Station already on Record!"});
    // Unlike the race's panel, this one closes on a refused name, so the button has to be clicked
    // again; Karoo is still the station worked on.
    EXPECT_FALSE(visible("StationRenamePanel"));

    click(w(), "StationChangeBtn");
    type(w(), "NewStationEdit", "Great Karoo");
    click(w(), "StationRenameOkBtn");
    EXPECT_EQ(gridColumn(w(), "DBGrid1"), (QStringList{"Colesburg", "Great Karoo", "Noupoort"}));
    EXPECT_EQ(column("DistanceRecord", "RaceName"), (Column{"Colesburg", "Great Karoo", "Noupoort"}));
    EXPECT_EQ(column("DistanceRecord", "Distance"), Column(3, "100"));

    clickRow(w(), "DBGrid1", "Noupoort");
    click(w(), "StationDeleteBtn");
    EXPECT_EQ(gridColumn(w(), "DBGrid1"), (QStringList{"Colesburg", "Great Karoo"}));
    // Deleting a station takes its distance row with it.
    EXPECT_EQ(column("DistanceRecord", "RaceName"), (Column{"Colesburg", "Great Karoo"}));
    // The click on Noupoort began the wait for a race name; deleting the station ends it, as the
    // station chosen is gone.
    EXPECT_FALSE(w().waitingForName());
    EXPECT_EQ(messages.texts().size(), 1u);
}
