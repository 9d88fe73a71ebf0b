// The station add window: stations one after another with a distance row per
// member, the refusals, the keyboard path, and what its closing does.
#include "station_windows_fixture.h"

#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using testsupport::click;
using testsupport::control;
using testsupport::type;
using Column = std::vector<std::string>;

namespace {

// Three members and no station to start with, so one station added has to give exactly three
// distance rows.
class NewStationWindowTest : public StationWindowsTest {
protected:
    void SetUp() override
    {
        StationWindowsTest::SetUp();
        addMember("1", "Jan", "Smit");
        addMember("2", "Piet", "Botha");
        addMember("3", "Koos", "Kok");
    }
    TNewRacePointWindow& w() { return window<TNewRacePointWindow>(); }
    QString text(const char* edit) { return control<QLineEdit>(w(), edit)->text(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
};

}

TEST_F(NewStationWindowTest, StationsAreAddedOneAfterAnother)
{
    show<TNewRacePointWindow>();
    EXPECT_EQ(w().windowTitle(), "Add New Race Station ");
    EXPECT_EQ(control<QLineEdit>(w(), "NameEdit")->toolTip(), "Only enter the Place name NOT the Race name!");
    for (const char* edit : {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"})
        EXPECT_EQ(text(edit), "0") << edit;

    type(w(), "NameEdit", "Colesburg");
    type(w(), "Lat1Edit", "30");
    type(w(), "Lat3Edit", "52.17");
    click(w(), "BitBtn1");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Colesburg"});
    EXPECT_EQ(column("DistPoint", "Lat3"), Column{"52.17"});
    // Column(3, ...) is three equal entries, one for each member.
    EXPECT_EQ(column("DistanceRecord", "RaceName"), Column(3, "Colesburg"));
    EXPECT_TRUE(w().isVisible());
    // The name is emptied and has the focus, ready for the next station to be typed.
    EXPECT_EQ(focused(), control(w(), "NameEdit"));
    EXPECT_EQ(text("NameEdit"), "");

    struct Case { const char* what; const char* name; const char* field; const char* value; std::string message;
                  const char* focus; };
    // The first case shows that blanks around a name do not make it a new station, the second that
    // blanks alone count as no name. Minutes stop at 59, so 60 is the first whole value refused.
    const Case cases[] = {
        {"the same name, blanks around it", "  Colesburg ", "Lat1Edit", "30", "Distance Point already on File !",
         "NameEdit"},
        {"no name", "   ", "Lat1Edit", "30", "Please enter the Race Station's name first!", "NameEdit"},
        {"minutes of 60", "Karoo", "Long2Edit", "60", "Longitude minutes must be from 0 to 59", "Long2Edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        type(w(), "NameEdit", c.name);
        type(w(), c.field, c.value);
        click(w(), "BitBtn1");
        EXPECT_EQ(messages.texts(), Column{c.message});
        EXPECT_EQ(focused(), control(w(), c.focus));
        // Puts the field back so that the 30 or 60 of one case is not carried into the next.
        type(w(), c.field, "0");
    }
    // Still Colesburg alone with its three rows: none of the refusals wrote part of a station.
    EXPECT_EQ(rowCount("DistPoint"), 1);
    EXPECT_EQ(rowCount("DistanceRecord"), 3);
}

TEST_F(NewStationWindowTest, EnterStepsThroughTheFieldsAndAddsFromTheLast)
{
    show<TNewRacePointWindow>();
    QLineEdit* name = control<QLineEdit>(w(), "NameEdit");
    QTest::keyClicks(name, "Karoo");
    const char* const order[] = {"NameEdit", "Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit"};
    // Six Returns lead from the name to Long3Edit. The focus is asserted before each key, because
    // a Return in the wrong field would send the remaining ones astray.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_EQ(focused(), control(w(), order[i]));
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    ASSERT_EQ(focused(), control(w(), "Long3Edit"));
    // Moving through the fields writes nothing; the Return in the last field is what adds.
    EXPECT_EQ(rowCount("DistPoint"), 0);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Karoo"});
    EXPECT_EQ(focused(), control(w(), "NameEdit"));

    // Esc is "Do not Add - Exit": the programme comes up in its place.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(window<TRaceAddWindow>().isVisible());
}

TEST_F(NewStationWindowTest, ClosingCompletesEveryMembersRowsAndPurgesNamelessStations)
{
    show<TNewRacePointWindow>();
    addStation("Karoo");   // elsewhere, meanwhile
    addRow("DistPoint", {{"Lat1", "30"}});
    addMember("4", "Sarel", "Cilliers");
    // Karoo, the nameless station and member 4 all arrived after the showing, so the close has to
    // work from the tables as they are now. Four rows result, one for each member with Karoo; the
    // nameless station contributes none.
    click(w(), "BitBtn2");
    EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Karoo"});
    EXPECT_EQ(column("DistanceRecord", "MemNo"), (Column{"1", "2", "3", "4"}));
    EXPECT_TRUE(window<TRaceAddWindow>().isVisible());
}
