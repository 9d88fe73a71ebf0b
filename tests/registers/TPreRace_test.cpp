// The pre-race capture window driven by its controls: picking the race and the
// member, creating nominations, typing birds, choosing nominations and pools,
// and writing them into the race file.
#include "pre_race_fixture.h"

#include "catalogue/race_file.h"
#include "registers/TPreRace.h"
#include "registers/pre_race_nominations.h"
#include "scripted_messages.h"
#include "typed_keys.h"
#include "ui/aqua_focus.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"
#include "ui/panel_stack.h"
#include "window_test.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::click;
using testsupport::control;
using Rows = std::vector<std::string>;

namespace {

// Runs the window over the pre-race tables with one race, Kimberley, in the programme. The helpers
// work the grids, lists and edits by emitting the signals a click would raise or by sending keys,
// so the window's own handlers run before a test reads the race file back.
class PreRaceWindowTest : public PreRaceTest {
protected:
    void SetUp() override
    {
        PreRaceTest::SetUp();
        addProgrammeRace("Kimberley", "Y");
    }
    // The window goes before the base class tears down, so it no longer holds tables open when
    // that happens. A test that never showed the window has nothing to close, hence the null
    // check.
    void TearDown() override
    {
        if (m_window)
            m_window->close();
        m_window.reset();
        PreRaceTest::TearDown();
    }

    TPreRace& showWindow()
    {
        if (!m_window)
            m_window = std::make_unique<TPreRace>();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    TPreRace& w() { return *m_window; }

    // A click on the grid's row whose column holds the text.
    void clickRow(const char* grid, int column, const QString& text)
    {
        auto* g = control<ui::DataGrid>(w(), grid);
        for (int r = 0; r < g->rowsShown(); ++r)
            if (g->cellText(r, column) == text) {
                emit g->clicked(g->model()->index(r, column));
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << grid;
    }
    void pickRace(const QString& race) { clickRow("DBGrid1", 1, race); }
    void pickMember(const QString& name) { clickRow("DBGrid2", 0, name); }
    void pick(const char* list, const QString& text)
    {
        auto* l = control<ui::LookupList>(w(), list);
        const int at = l->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        l->setCurrentIndex(at);
        emit l->activated(at);
    }
    QStringList texts(const char* list) const
    {
        QStringList out;
        auto* l = control<QListWidget>(*m_window, list);
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    void clickItem(const char* list, const QString& text)
    {
        auto* l = control<QListWidget>(w(), list);
        // Exact match, and the first hit is taken when a name stands in the list twice.
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        l->setCurrentItem(found.front());
        emit l->itemClicked(found.front());
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(w(), name); }
    // Keys typed one by one into the field, which has the focus.
    void keys(const char* field, const QString& typed)
    {
        // Does not clear the field: an 8 sent after 1234567 gives 12345678. Sending the keys
        // singly makes the window react to each intermediate ring.
        edit(field)->setFocus();
        QTest::keyClicks(edit(field), typed);
    }
    void leave(const char* field) { emit edit(field)->editingFinished(); }
    QString flag(const char* name) { return control<QLabel>(w(), name)->text(); }
    QWidget* front() { return control<ui::PanelStack>(w(), "PanelStack1")->front(); }
    // The window turns this list aqua when the bird is entered and a nomination may be chosen; the
    // colour is how the tests read that state.
    bool offersWaiting()
    {
        return control<QListWidget>(w(), "NominationListBox1")->palette().color(QPalette::Base) == ui::aqua();
    }
    // The race and member picked, ready for birds.
    void ready(const std::string& regOption = "None")
    {
        // RegOption is stored before the window is shown. With Only, birds missing from the
        // register are refused; with None they may be captured. Nominations and pools have to be
        // added before this call, because picking the race lists them.
        store::Table fixList(folder(), "FixList");
        fixList.open();
        fixList.first();
        fixList.edit();
        fixList.setString("RegOption", regOption);
        fixList.post();
        fixList.close();
        showWindow();
        pickRace("Kimberley");
        pickMember("Jan Smit");
    }

    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;
    std::unique_ptr<TPreRace> m_window;
};

}

TEST_F(PreRaceWindowTest, PickingARaceMakesItsFileMarksItAndListsItsOffers)
{
    addNomination("Kimberley", "Hens");
    addNormalPool("World", "W", 2);
    addProgrammeRace("Kim(2)", "Y");
    showWindow();
    EXPECT_EQ(w().windowTitle(), "PreRace");
    EXPECT_TRUE(control<QLabel>(w(), "Label23")->text().isEmpty());

    pickRace("Kimberley");
    EXPECT_EQ(control<QLabel>(w(), "Label23")->text(), "Kimberley");
    // The race stood at Y in the programme until it was picked; picking sets N and makes the race
    // file, still empty.
    EXPECT_EQ(flown("Kimberley"), "N");
    EXPECT_TRUE(tableExists("Kimberley"));
    EXPECT_EQ(texts("NominationListBox1"), (QStringList{"Hens", "World Normal Pools"}));
    EXPECT_EQ(rowCount("Kimberley"), 0);

    // The refused pick changes nothing: Kim(2) keeps its Y, and the window stays on Kimberley with
    // its offers.
    pickRace("Kim(2)");
    EXPECT_EQ(messages.texts(), Rows{registers::raceFileRefusedText});
    EXPECT_EQ(flown("Kim(2)"), "Y");
    EXPECT_EQ(control<QLabel>(w(), "Label23")->text(), "Kimberley");
    EXPECT_EQ(texts("NominationListBox1"), (QStringList{"Hens", "World Normal Pools"}));
}

TEST_F(PreRaceWindowTest, CreatingANominationForThePickedRace)
{
    showWindow();
    click(w(), "AddNomBitBtn");
    EXPECT_EQ(messages.texts(), Rows{registers::nominationNoRaceText});
    messages.clear();

    pickRace("Kimberley");
    click(w(), "AddNomBitBtn");   // neither list chosen: told for each
    EXPECT_EQ(messages.texts(), (Rows{"Nomination Level must be selected!", "Nomination Level must be selected!"}));
    messages.clear();

    testsupport::type(w(), "Edit7", "Derby Hens 2026");
    EXPECT_EQ(edit("Edit8")->text(), "0");
    pick("NominationTypeDBLookupComboBox", "UPR Ace Competition");
    pick("NominationLevelDBLookupComboBox", "Club");
    // With type and level chosen, the panel for the percentages comes to the front; the nomination
    // is not stored until the button is clicked.
    EXPECT_EQ(front(), control(w(), "PercentagePanel"));
    EXPECT_EQ(edit("Ed12")->text(), "0");
    EXPECT_EQ(edit("PrizeEdit")->text(), "0");
    testsupport::type(w(), "Ed1", "100");
    testsupport::type(w(), "PrizeEdit", "500");
    click(w(), "AddNomBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(front(), control(w(), "MainPanel"));
    EXPECT_EQ(texts("NominationListBox1"), QStringList{"Derby Hens"});
    // Total comes from PrizeEdit, P1st from Ed1 and Value from Edit8, which was left at 0. The
    // stored name is Derby Hens, without the year typed after it.
    EXPECT_EQ(rowsOf("Nominations", {"NomName", "NomsType", "NomsLevel", "Value", "Total", "P1st"}),
              Rows{"NomName=Derby Hens NomsType=UPR Ace Competition NomsLevel=Club Value=0 Total=500 P1st=100"});
    EXPECT_EQ(rowCount("NominationTemp"), 1);

    struct Case { const char* name; const char* told; };
    // A # separates a name from the figure after it in the race file, as in Hens#2Ace#1, so a name
    // holding one would blur where it ends. For XPPs the null text means that one message is
    // expected but its wording is left open.
    const Case refused[] = {
        {"Derby Hens", "Nomination already used!"},
        {"A#B", "A Nomination Name may not have a - # - in it. Please correct"},
        {"XPPs", nullptr},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        messages.clear();
        testsupport::type(w(), "Edit7", c.name);
        click(w(), "AddNomBitBtn");
        ASSERT_EQ(messages.texts().size(), 1u);
        if (c.told) {
            EXPECT_EQ(messages.texts().front(), c.told);
        }
        EXPECT_EQ(rowCount("Nominations"), 1);
    }
    messages.clear();
    testsupport::type(w(), "Edit7", "Cash");
    pick("NominationLevelDBLookupComboBox", "World");
    // Percentages are whole numbers: 7.5 is refused, the panel stays in front and no row is added.
    testsupport::type(w(), "Ed3", "7.5");
    click(w(), "AddNomBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"'7.5' is not a valid integer value"});
    EXPECT_EQ(front(), control(w(), "PercentagePanel"));   // to be put right
    EXPECT_EQ(rowCount("Nominations"), 1);
}

TEST_F(PreRaceWindowTest, AWrittenBirdIsUpdatedWhenWrittenAgain)
{
    // With two nominations the window does not choose by itself, so the bird waits for the button.
    addNomination("Kimberley", "Ace");
    addNomination("Kimberley", "Hens", "Club", "Average 1st 2 birds Clocked");
    addBird("12", "ZA", "2005", "555", "H", "BB");
    ready();

    keys("RingEdit", "555");
    // The register fills the bird in, the year as two figures.
    EXPECT_EQ(edit("LetEdit")->text(), "ZA");
    // The edit takes the short year 05, which the race file stores, while the label and the bird
    // register keep 2005.
    EXPECT_EQ(edit("YearEdit")->text(), "05");
    EXPECT_EQ(flag("YearLabel"), "2005");
    EXPECT_EQ(flag("ColLabel"), "BB");
    EXPECT_EQ(flag("SexLabel"), "H");
    EXPECT_FALSE(offersWaiting());
    leave("RingEdit");
    EXPECT_TRUE(offersWaiting());
    EXPECT_EQ(rowCount("Kimberley"), 0);

    // Clicked as Ace, Hens, Ace, the chosen list holds all three. Clicking Ace there takes out the
    // first one, which leaves Hens, Ace; the race file then gets them in that order.
    clickItem("NominationListBox1", "Ace");
    clickItem("NominationListBox1", "Hens");
    clickItem("NominationListBox1", "Ace");
    clickItem("NominationListBox", "Ace");   // a click takes it out again
    EXPECT_EQ(texts("NominationListBox"), (QStringList{"Hens", "Ace"}));
    click(w(), "WriteBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_FALSE(offersWaiting());
    EXPECT_EQ(raceRows("Kimberley"), Rows{"MemNo=12 Letters=ZA Year=05 RingNo=555 MemberName=Jan Smit BirdColour=BB "
                                          "BirdSex=H ClubNom=Hens#2Ace#1"});
    EXPECT_EQ(registerRows(), Rows{"MemNo=12 RingNo=555 Letters=ZA Year=2005 MemberName=Jan Smit"});
    for (const char* field : {"RingEdit", "LetEdit", "YearEdit"})
        EXPECT_TRUE(edit(field)->text().isEmpty()) << field;
    EXPECT_TRUE(texts("NominationListBox").isEmpty());
    EXPECT_EQ(control<ui::DataGrid>(w(), "DBGrid3")->rowsShown(), 1);

    // The same bird again, now with Ace alone: the row is replaced, so ClubNom goes from
    // Hens#2Ace#1 to Ace#1, and the register does not gain a second 555.
    keys("RingEdit", "555");
    clickItem("NominationListBox1", "Ace");
    // A click on the caption "Selected" writes too.
    QTest::mouseClick(control(w(), "SelectedLabel"), Qt::LeftButton);
    EXPECT_EQ(column("Kimberley", "ClubNom"), Rows{"Ace#1"});
    EXPECT_EQ(registerRows().size(), 1u);
    EXPECT_TRUE(messages.none());
}

TEST_F(PreRaceWindowTest, ARaceOfOneNominationWritesABirdOnceItsRingIsComplete)
{
    addNomination("Kimberley", "Ace");
    // Ring 12 is the beginning of ring 12345678, so typing the longer one passes through a
    // registered bird.
    addBird("12", "ZA", "2026", "12");
    addBird("12", "ZA", "2026", "12345678");
    ready("Only");

    keys("RingEdit", "1234567");
    EXPECT_EQ(edit("LetEdit")->text(), "ZA");   // bird 12 found on the way, but not written
    EXPECT_EQ(rowCount("Kimberley"), 0);
    EXPECT_TRUE(messages.none());
    // The eighth figure completes the ring, and the bird is written with the single nomination
    // before the field is left.
    keys("RingEdit", "8");
    EXPECT_EQ(raceRows("Kimberley"),
              Rows{"MemNo=12 Letters=ZA Year=26 RingNo=12345678 MemberName=Jan Smit ClubNom=Ace#1"});
    EXPECT_TRUE(edit("RingEdit")->text().isEmpty());
    EXPECT_TRUE(messages.none());

    // 123 is no bird of the member: refused once the ring is left, and nothing is written.
    keys("RingEdit", "123");
    EXPECT_TRUE(messages.none());
    leave("RingEdit");
    EXPECT_EQ(messages.texts(), Rows{"RingNo 123 Only Registered birds my partake"});
    EXPECT_TRUE(edit("RingEdit")->text().isEmpty());
    EXPECT_EQ(rowCount("Kimberley"), 1);
    EXPECT_EQ(registerRows().size(), 2u);
}

// Typed as a user types: the Tab that leaves a registered ring writes the bird and
// the capture puts the focus back on the ring. That move leaves the emptied letters
// field, and it is no user leaving it: nothing is told. A user who does leave the
// letters empty is still told.
TEST_F(PreRaceWindowTest, TabFromTheRingOfARaceOfOneNominationWritesTheBirdAndTellsNothing)
{
    addNomination("Kimberley", "Ace");
    addBird("12", "ZA", "2026", "77");
    addBird("12", "GB", "2026", "88");
    // RegOption is None here, which is why the unknown ring 5 further down leads on to the letters
    // and is not refused as 123 was under Only.
    ready();

    for (const QString ring : {"77", "88"}) {
        SCOPED_TRACE(ring.toStdString());
        edit("RingEdit")->setFocus();
        testsupport::typeKeys(ring);
        testsupport::pressFocusedKey(Qt::Key_Tab);
        // The text after << is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        EXPECT_EQ(QApplication::focusWidget(), edit("RingEdit"));
        for (const char* field : {"RingEdit", "LetEdit", "YearEdit"})
            EXPECT_TRUE(edit(field)->text().isEmpty()) << field;
    }
    // GB 88 was written second and is read first, so the rows do not come back in the order of
    // writing.
    EXPECT_EQ(raceRows("Kimberley"),
              (Rows{"MemNo=12 Letters=GB Year=26 RingNo=88 MemberName=Jan Smit ClubNom=Ace#1",
                    "MemNo=12 Letters=ZA Year=26 RingNo=77 MemberName=Jan Smit ClubNom=Ace#1"}));

    // A ring the register does not know waits for its letters: the user's own Tab
    // out of them, typed and rubbed out again, is told.
    testsupport::typeKeys("5");
    testsupport::pressFocusedKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("LetEdit"));
    EXPECT_TRUE(messages.none());
    testsupport::typeKeys("Z");
    testsupport::pressFocusedKey(Qt::Key_Backspace);
    testsupport::pressFocusedKey(Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), Rows{"Letters must be entered!"});
}

TEST_F(PreRaceWindowTest, ABirdTheRuleRefusesIsWrittenNowhereAndTheWarningNamesIt)
{
    addNomination("Kimberley", "Ace");
    // The second nomination keeps the bird from being written when the ring is left, which gives
    // room to change the letters first.
    addNomination("Kimberley", "Hens");
    addBird("12", "ZA", "2026", "77");
    ready("Only");
    keys("RingEdit", "77");
    leave("RingEdit");
    testsupport::type(w(), "LetEdit", "GB");   // the register knows ZA 77 only
    clickItem("NominationListBox1", "Ace");
    registers::WarnedBird shown;
    modals.then([&](QDialog& warning) {
        // Labels and values are paired by position, so a field added to one list has to be added
        // at the same place in the other and to the loop's count.
        const char* labels[] = {"Label5", "Label6", "Label11", "Label3", "Label7", "Label8"};
        std::string* values[] = {&shown.memNo,   &shown.memberName, &shown.club,
                                 &shown.letters, &shown.year,       &shown.ringNo};
        for (std::size_t i = 0; i < 6; ++i)
            *values[i] = control<QLabel>(warning, labels[i])->text().toStdString();
        // The warning has to be ended here, since the outer click on WriteBitBtn does not return
        // until it is closed.
        click(warning, "BitBtn1");
    });
    click(w(), "WriteBitBtn");
    EXPECT_EQ(shown, (registers::WarnedBird{"12", "Jan Smit", "Kestrels", "GB", "26", "77"}));
    EXPECT_EQ(rowCount("Kimberley"), 0);
    EXPECT_EQ(registerRows().size(), 1u);
    EXPECT_TRUE(edit("RingEdit")->text().isEmpty());
    EXPECT_TRUE(texts("NominationListBox").isEmpty());
}

TEST_F(PreRaceWindowTest, WriteTellsWhatIsMissing)
{
    addNomination("Kimberley", "Ace");
    addNomination("Kimberley", "Hens");
    showWindow();
    // The checks run in the order race, member, letters and stop at the first that fails, so each
    // click here gives one message.
    click(w(), "WriteBitBtn");
    EXPECT_EQ(messages.texts(), Rows{registers::captureNoRaceText});
    pickRace("Kimberley");
    messages.clear();
    click(w(), "WriteBitBtn");
    EXPECT_EQ(messages.texts(), Rows{registers::captureNoMemberText});
    pickMember("Jan Smit");
    messages.clear();
    keys("RingEdit", "9");
    leave("RingEdit");
    click(w(), "WriteBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"Letters must be entered!"});
    EXPECT_EQ(rowCount("Kimberley"), 0);
    EXPECT_EQ(rowCount("BirdRegister"), 0);
}

TEST_F(PreRaceWindowTest, FiguresInTheRingAndLettersInTheLetters)
{
    ready();
    // Besides figures, a ring takes - and /. A letter empties the whole field, not just the last
    // key.
    keys("RingEdit", "12-3/4");
    EXPECT_EQ(edit("RingEdit")->text(), "12-3/4");
    keys("RingEdit", "A");
    EXPECT_EQ(messages.texts(), Rows{"Only Figures allowed in this field"});
    EXPECT_TRUE(edit("RingEdit")->text().isEmpty());

    messages.clear();
    keys("LetEdit", "A B");
    EXPECT_EQ(messages.texts(), Rows{"RingNo/BandNo must be entered!"});   // entered with no ring
    messages.clear();
    EXPECT_EQ(edit("LetEdit")->text(), "A B");
    // The field still has the focus, so the message about the missing ring is not told a second
    // time.
    keys("LetEdit", "1");
    EXPECT_EQ(messages.texts(), Rows{"Only LETTERS allowed in this field"});
    EXPECT_TRUE(edit("LetEdit")->text().isEmpty());
    messages.clear();
    testsupport::type(w(), "LetEdit", "za");
    EXPECT_EQ(edit("LetEdit")->text(), "ZA");
    testsupport::type(w(), "YearEdit", "");
    EXPECT_EQ(messages.texts(), Rows{"Year must be entered!"});
    messages.clear();
    // With the year entered the window turns to the nominations, of which the race has none.
    testsupport::type(w(), "YearEdit", "26");
    EXPECT_EQ(messages.texts(), Rows{"There are no Nominations for this race"});
}

TEST_F(PreRaceWindowTest, PoolsOfTheRaceAreChosenInTheirPanels)
{
    addProgressivePool("Club", 10);
    addProgressivePool("Club", 20);
    addNormalPool("Club", "5R", 5);
    addNormalPool("World", "W", 2);
    ready();
    // One line for each kind of pool and level: the two progressive stakes of 10 and 20 share
    // theirs.
    EXPECT_EQ(texts("NominationListBox1"),
              (QStringList{"Club Progressive Pools", "Club Normal Pools", "World Normal Pools"}));

    clickItem("NominationListBox1", "Club Progressive Pools");
    EXPECT_EQ(front(), control(w(), "Panel8"));
    EXPECT_FALSE(control<QPushButton>(w(), "ProgOk")->isEnabled());   // no stake picked yet
    clickRow("DBGrid4", 0, "20");
    click(w(), "ProgOk");
    EXPECT_EQ(front(), control(w(), "MainPanel"));
    EXPECT_EQ(rowCount("ClubProgPools1"), 2);

    clickItem("NominationListBox1", "Club Normal Pools");
    EXPECT_EQ(front(), control(w(), "Panel7"));
    // Each click orders the pool once more: two clicks at 5 give 10.
    clickRow("DBGrid5", 0, "5R");
    clickRow("DBGrid5", 0, "5R");
    EXPECT_EQ(column("NormalTemp", "Total"), Rows{"10"});
    click(w(), "CompletedBitBtn");
    EXPECT_EQ(front(), control(w(), "MainPanel"));

    clickItem("NominationListBox1", "World Normal Pools");
    EXPECT_EQ(front(), control(w(), "Panel7"));
    clickRow("DBGrid5", 0, "W");
    click(w(), "CompletedBitBtn");
    // The codes begin with the level, 1 for Club and 7 for World, then PP or NP for the kind of
    // pool and its stake or name. Writing sends the levels to ClubNom and WorldNom and drops that
    // first figure, so 1PP20 becomes PP20#1 in ClubNom and 7NPW becomes NPW#1 in WorldNom.
    EXPECT_EQ(texts("NominationListBox"), (QStringList{"1PP20", "1NP5R", "1NP5R", "7NPW"}));

    keys("RingEdit", "100");
    testsupport::type(w(), "LetEdit", "ZA");
    testsupport::type(w(), "YearEdit", "26");
    EXPECT_TRUE(offersWaiting());
    click(w(), "WriteBitBtn");
    EXPECT_EQ(column("Kimberley", "ClubNom"), Rows{"PP20#1NP5R#1NP5R#1"});
    EXPECT_EQ(column("Kimberley", "WorldNom"), Rows{"NPW#1"});
    EXPECT_TRUE(messages.none());
}

TEST_F(PreRaceWindowTest, ClosingLetsTheTablesGoAndDeleteWantsARow)
{
    // The race file exists with one bird before the pick, which has to open it and not replace it
    // with an empty one.
    store::Table(folder(), "Kimberley").createTable(catalogue::raceFileDef("Kimberley", race::Level::Club));
    addRow("Kimberley", {{"MemNo", "12"}, {"Letters", "ZA"}, {"Year", "26"}, {"RingNo", "1"}});
    showWindow();
    click(w(), "DeleteBitBtn");   // no race picked: nothing to delete
    EXPECT_TRUE(messages.none());
    pickRace("Kimberley");
    auto* grid = control<ui::DataGrid>(w(), "DBGrid3");
    ASSERT_EQ(grid->cellText(0, 0), "1");
    emit grid->clicked(grid->model()->index(0, 0));
    click(w(), "DeleteBitBtn");
    EXPECT_EQ(rowCount("Kimberley"), 0);
    click(w(), "DeleteBitBtn");
    EXPECT_TRUE(messages.none());

    click(w(), "CloseBitBtn");
    EXPECT_FALSE(w().isVisible());
    // Closing unbinds the grid, so it shows no rows although the programme still holds its race.
    EXPECT_EQ(control<ui::DataGrid>(w(), "DBGrid1")->rowsShown(), 0);
    // Shown again: bound again, nothing picked.
    showWindow();
    EXPECT_EQ(control<ui::DataGrid>(w(), "DBGrid1")->rowsShown(), 1);
    EXPECT_TRUE(texts("NominationListBox1").isEmpty());
    // The race picked before the close is forgotten, so writing is refused at the first check.
    click(w(), "WriteBitBtn");
    EXPECT_EQ(messages.texts(), Rows{registers::captureNoRaceText});
}
