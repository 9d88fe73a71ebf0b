/*
 * Drives the member register through its own fields, grid and buttons, then reads back the tables,
 * the messages and the focus. MemberWindowTest fills a club folder and keeps a single window
 * object for the whole test, so closing and showing it again exercises what one showing leaves to
 * the next. MemberWindowFederationTest reuses those helpers over a federation folder with clubs.
 * Rows wanted at the showing are added before showWindow, which also has to run before w() or a
 * helper built on it. Several refusals are proved by comparing snapshots from everything() taken
 * before and after the click.
 */
#include "registers_fixture.h"

#include "registers/TMemberWindow.h"
#include "file_bytes.h"
#include "read_only_marks.h"
#include "scripted_messages.h"
#include "store/table.h"
#include "temp_folder.h"
#include "store/read_only_place.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>
#include <memory>

using testsupport::click;
using testsupport::control;
using testsupport::type;
using Column = std::vector<std::string>;

namespace {

const std::string removedText = "Member removed from all Records!";
const std::string deleteQuestion =
    "Delete Member/Flyer?  Member will be removed from all records (Member Register, SchemesDetail, Bird "
    "Registration, Distances) except Race Results of races already flown ";

// The register of the club "Kestrels" with two race stations.
class MemberWindowTest : public RegistersTest {
protected:
    // OrgName in FixList is what a member added at club level receives as club, and the two
    // stations are why one added member gives two distance rows.
    void SetUp() override
    {
        RegistersTest::SetUp();
        addRow("FixList", {{"OrgName", "Kestrels"}});
        addStation("Colesburg");
        addStation("Beaufort West");
    }

    TMemberWindow& showWindow()
    {
        // Created once and then reused, so a call after close() is a second showing of the same
        // object, not a new window.
        if (!m_window)
            m_window = std::make_unique<TMemberWindow>();
        m_window->show();
        m_window->activateWindow();
        // focusWidget() gives null while no window of the program is active, so the focus checks
        // depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    TMemberWindow& w() { return *m_window; }

    void typeMember(const QString& memNo, const QString& first, const QString& last)
    {
        type(w(), "MemNoEdit", memNo);
        type(w(), "FirstNameEdit", first);
        type(w(), "LastNameEdit", last);
    }
    // A click on the grid row of the member.
    void pickRow(const QString& memNo)
    {
        // Finds the number in column 0 and emits the grid's clicked signal for that row, so no
        // mouse position is needed. A missing row records a failure and lets the test run on.
        auto* grid = control<ui::DataGrid>(w(), "MemberDBGrid");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 0) == memNo) {
                emit grid->clicked(grid->model()->index(r, 2));
                return;
            }
        ADD_FAILURE() << "no row for " << memNo.toStdString();
    }
    QString text(const char* name) { return control<QLineEdit>(w(), name)->text(); }
    QString label(const char* name) { return control<QLabel>(w(), name)->text(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Declared before the window and therefore destroyed after it, so the script outlasts a window
    // that is still open when a test ends.
    testsupport::ScriptedMessages messages;
    std::unique_ptr<TMemberWindow> m_window;
};

}

TEST_F(MemberWindowTest, TheNotesStandInFrontOfAnEmptyRegisterUntilTheirClose)
{
    showWindow();
    auto* stack = control<QStackedWidget>(w(), "RegisterStack");
    EXPECT_EQ(stack->currentWidget(), control(w(), "MemberNotesPanel"));
    click(w(), "NotesCloseBitBtn");
    EXPECT_EQ(stack->currentWidget()->findChild<ui::DataGrid*>(), control(w(), "MemberDBGrid"));
    w().close();

    addMember("105", "Jan", "Smit");
    showWindow();
    EXPECT_NE(stack->currentWidget(), control(w(), "MemberNotesPanel"));
    EXPECT_EQ(control<QComboBox>(w(), "ClockComboBox")->count(), 7);
}

TEST_F(MemberWindowTest, AddShowsTheMemberAndATakenCodeGivesTheMessageOnly)
{
    showWindow();
    typeMember("105", "Jan", "Smit");
    type(w(), "Lat1Edit", "25");
    click(w(), "BitBtn2");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(control<ui::DataGrid>(w(), "MemberDBGrid")->cellText(0, 2), "Jan Smit");
    EXPECT_EQ(column("MembersList1", "OrgName"), Column{"Kestrels"});   // the club's own name
    EXPECT_EQ(members("DistanceRecord"), (Column{"105 Jan Smit", "105 Jan Smit"}));
    // Of the position, just Lat1 was typed; the fields left blank come back as 0.
    EXPECT_EQ(text("Lat1Edit"), "25");
    EXPECT_EQ(text("Lat2Edit"), "0");
    EXPECT_EQ(text("Long3Edit"), "0");
    EXPECT_EQ(label("Label21"), "105");
    EXPECT_EQ(label("Label8"), "Jan Smit");
    EXPECT_EQ(ui::shared().selectedMemNo, "105");
    EXPECT_EQ(focused(), control(w(), "MemNoEdit"));
    QTest::keyClick(control(w(), "MemNoEdit"), Qt::Key_Return);
    EXPECT_EQ(focused(), control(w(), "GroupEdit"));   // no club to choose at club level

    const auto before = everything();
    typeMember("105", "Piet", "Botha");
    click(w(), "BitBtn2");
    EXPECT_EQ(messages.texts(),
              Column{"New Member Code allready exists in the name of Jan Smit First Delete this record"});
    EXPECT_EQ(everything(), before);
}

TEST_F(MemberWindowTest, RefusalsLeaveTheFocusOnTheFieldAtFault)
{
    showWindow();
    struct Case { const char* what; QString code, last, latSeconds; const char* field; std::size_t messages; };
    // A missing code is the quiet case: the focus moves to the field and no message is told. The
    // other two give one message each. In the last case code and name are in order, so the 4x
    // typed into the seconds is the one cause of the refusal.
    const Case cases[] = {
        {"no code", "", "Smit", "", "MemNoEdit", 0},
        {"no last name", "105", "", "", "LastNameEdit", 1},
        {"seconds no number", "105", "Smit", "4x", "Lat3Edit", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        typeMember(c.code, "Jan", c.last);
        type(w(), "Lat3Edit", c.latSeconds);
        click(w(), "BitBtn2");
        EXPECT_EQ(messages.shown().size(), c.messages);
        EXPECT_EQ(focused(), control(w(), c.field));
        EXPECT_TRUE(column("MembersList1", "MemNo").empty());
    }
}

TEST_F(MemberWindowTest, APickFillsTheFieldsAndChangeCarriesTheNewNumber)
{
    addRow("MembersList1", {{"MemNo", "105"}, {"MemberFirstName", "Jan"}, {"MemberLastName", "Smit"},
                            {"MemberName", "Jan Smit"}, {"OrgName", "Kestrels"}, {"Latitude1", "25"},
                            {"Latitude2", "8"}, {"Latitude3", "42.7"}, {"Clock", "Tipes"}});
    addMemberRows("105", "Jan Smit", "1");
    addRace("Ridge", "Y", {{"105", "Jan Smit"}});
    showWindow();
    pickRow("105");
    EXPECT_EQ(text("MemNoEdit"), "105");
    EXPECT_EQ(text("LastNameEdit"), "Smit");
    EXPECT_EQ(text("Lat2Edit"), "8");
    EXPECT_EQ(text("Lat3Edit"), "42.7");
    EXPECT_EQ(text("Long1Edit"), "0");
    EXPECT_EQ(control<QComboBox>(w(), "ClockComboBox")->currentText(), "Tipes");
    EXPECT_EQ(label("Label18"), "Kestrels");
    EXPECT_EQ(label("Label21"), "105");
    EXPECT_EQ(label("Label8"), "Jan Smit");
    EXPECT_EQ(focused(), control(w(), "AbortBitBtn"));

    // Number and last name change together, so the rows that carry 105 Jan Smit have to become
    // F105 Jan Smith in the register, the race file and the bird register alike.
    type(w(), "MemNoEdit", "F105");
    type(w(), "LastNameEdit", "Smith");
    click(w(), "MemberBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(members("MembersList1"), Column{"F105 Jan Smith"});
    EXPECT_EQ(members("Ridge"), Column{"F105 Jan Smith"});
    // There were no distance rows to carry over, and a change creates none, unlike an add.
    EXPECT_EQ(members("DistanceRecord"), Column{});
    EXPECT_EQ(members("BirdRegister"), Column{"F105 Jan Smith"});
    EXPECT_EQ(label("Label21"), "F105");
    EXPECT_EQ(label("Label8"), "Jan Smith");

    type(w(), "CellTelEdit", "082 555 0101");   // the same member, picked still
    click(w(), "MemberBitBtn");
    EXPECT_EQ(column("MembersList1", "CellTelephone"), Column{"082 555 0101"});
}

TEST_F(MemberWindowTest, ChangeAndDeleteNeedAMemberPickedInThisShowing)
{
    addMember("105", "Jan", "Smit");
    showWindow();
    pickRow("105");
    // The window object stays the same, so if the pick of 105 outlived the close, the two clicks
    // below would alter the register.
    w().close();
    showWindow();   // the pick of the last showing is gone
    const auto before = everything();
    typeMember("105", "Jan", "Smith");
    click(w(), "MemberBitBtn");
    click(w(), "AbortBitBtn");
    EXPECT_EQ(messages.texts(), (Column{"First pick the Member in the Register!", "First pick the Member in the Register!"}));
    EXPECT_EQ(everything(), before);
}

TEST_F(MemberWindowTest, DeleteAsksFirstAndThenRemovesTheMember)
{
    addMember("105", "Jan", "Smit");
    addMember("7", "Piet", "Botha");
    addMemberRows("105", "Jan Smit", "1");
    addDistance("105", "Colesburg", "Jan Smit");
    showWindow();
    pickRow("105");
    // The number field is emptied to show that the delete goes by the picked row: the click puts
    // 105 back, even though the answer is no.
    type(w(), "MemNoEdit", "");
    const auto before = everything();
    messages.answer({false});
    click(w(), "AbortBitBtn");
    EXPECT_EQ(text("MemNoEdit"), "105");
    EXPECT_EQ(messages.texts(), Column{deleteQuestion});
    EXPECT_EQ(everything(), before);

    messages.clear();
    messages.answer({true});
    click(w(), "AbortBitBtn");
    EXPECT_EQ(messages.texts(), (Column{deleteQuestion, removedText}));
    EXPECT_EQ(column("MembersList1", "MemNo"), Column{"7"});
    EXPECT_TRUE(column("BirdRegister", "MemNo").empty());
    EXPECT_EQ(control<ui::DataGrid>(w(), "MemberDBGrid")->rowsShown(), 1);

    messages.clear();
    click(w(), "AbortBitBtn");   // the deleted member is no longer picked
    EXPECT_EQ(messages.texts(), Column{"First pick the Member in the Register!"});
}

TEST_F(MemberWindowTest, ClosingGivesEveryMemberARowForEveryStation)
{
    addMember("105", "Jan", "Smit");
    showWindow();
    addStation("Kimberley");   // by the station window, say
    addMember("7", "", "");    // a row without a name
    click(w(), "CloseBitBtn");
    EXPECT_FALSE(w().isVisible());
    // Member 7 is dropped at closing and gets no distance rows: three rows come out, one for each
    // station, where two members would have given six. Kimberley was added after the showing, so
    // the close has to work from the stations as they are now.
    EXPECT_EQ(column("MembersList1", "MemNo"), Column{"105"});
    EXPECT_EQ(column("DistanceRecord", "RaceName"), (Column{"Beaufort West", "Colesburg", "Kimberley"}));
}

// The register's table marked read-only by its owner: adding a member is refused
// with the program's message naming the file, and nothing is written.
TEST_F(MemberWindowTest, AddingToAMembersTableMarkedReadOnlyIsRefusedByName)
{
    addMember("105", "Jan", "Smit");
    const std::string path = store::Table(folder(), "MembersList1").filePath();
    // An empty string means the mark was set; without it the add could succeed and the rest would
    // prove nothing.
    ASSERT_EQ(testsupport::markReadOnly(path, true), "");
    const auto before = everything();
    // The raw bytes are kept too, so a rewrite that leaves the same records would still be
    // noticed.
    const std::string bytes = testsupport::readBytes(path);
    showWindow();
    typeMember("106", "Piet", "Botha");
    click(w(), "BitBtn2");
    EXPECT_EQ(messages.texts(), Column{store::readOnlyTableText(path, platform::ChangeRefusal::FileMarkedByMode)});
    EXPECT_EQ(everything(), before);
    // Compared with == inside EXPECT_TRUE so that a failure does not print the whole binary table.
    EXPECT_TRUE(testsupport::readBytes(path) == bytes) << "the marked table was written";
}

// The distance table behind a link the rule does not follow when the window comes
// up: its showing says so, and an add after it is refused with that message alone,
// nothing written.
TEST_F(MemberWindowTest, AnAddRefusedForTheDistanceTableIsToldOnce)
{
    namespace fs = std::filesystem;
    addMember("105", "Jan", "Smit");
    const fs::path distances = fs::path(folder()) / "DistanceRecord.db";
    const testsupport::TempFolder elsewhere;
    // The table is moved out and a link of the same name left in its place, so the name still
    // resolves while the real file lies in another folder.
    fs::rename(distances, elsewhere / "DistanceRecord.db");
    fs::create_symlink(elsewhere / "DistanceRecord.db", distances);
    fs::permissions(folder(), fs::perms::all);   // others may write there: the link is not followed
    const std::string behind = "DistanceRecord.db lies behind a link that is not followed";

    showWindow();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(behind), std::string::npos) << messages.texts()[0];
    EXPECT_EQ(control<ui::DataGrid>(w(), "MemberDBGrid")->cellText(0, 2), "Jan Smit");
    messages.clear();
    typeMember("106", "Piet", "Botha");
    click(w(), "BitBtn2");
    // Put back before the assertions below, since a failed ASSERT leaves the test at once.
    fs::permissions(folder(), fs::perms::owner_all);
    ASSERT_EQ(messages.texts().size(), 1u) << testing::PrintToString(messages.texts());
    EXPECT_NE(messages.texts()[0].find(behind), std::string::npos) << messages.texts()[0];
    // The refusal concerns the distance table, yet 106 is missing from the members table as well:
    // the add does not go through halfway.
    EXPECT_EQ(column("MembersList1", "MemNo"), Column{"105"});
}

namespace {

// A federation whose members each belong to one of its clubs.
class MemberWindowFederationTest : public MemberWindowTest {
protected:
    // Does not call the parent's SetUp, so the Kestrels entry in FixList and the two stations are
    // not made here.
    void SetUp() override
    {
        open(race::Level::Federation);
        addRow("FixList", {{"OrgName", "Highveld"}});
        addRow("Clubs", {{"OrgName", "Eagles"}});
        addRow("Clubs", {{"OrgName", "Kestrels"}});
    }
};

}

TEST_F(MemberWindowFederationTest, ANewMemberTakesTheClubChosenAndNeedsOne)
{
    showWindow();
    typeMember("105", "Jan", "Smit");
    control(w(), "MemNoEdit")->setFocus();
    QTest::keyClick(control(w(), "MemNoEdit"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control(w(), "ClubLookup"));   // leaving the code
    // Set on leaving the code field, before the member is added.
    EXPECT_EQ(ui::shared().selectedMemNo, "105");
    click(w(), "BitBtn2");
    EXPECT_EQ(messages.texts(), Column{"Select the Club of the Member from the list first!"});
    EXPECT_TRUE(column("MembersList1", "MemNo").empty());

    auto* clubs = control<ui::LookupList>(w(), "ClubLookup");
    ASSERT_EQ(clubs->count(), 2);
    // Index 1 is Kestrels, the second of the two clubs. The signal is emitted by hand to stand for
    // a user's choice.
    clubs->setCurrentIndex(1);
    emit clubs->activated(1);
    EXPECT_EQ(label("Label18"), "Kestrels");
    EXPECT_EQ(focused(), control(w(), "GroupEdit"));
    // The fields are not typed again: the earlier refusal kept them.
    click(w(), "BitBtn2");
    EXPECT_EQ(column("MembersList1", "OrgName"), Column{"Kestrels"});
}
