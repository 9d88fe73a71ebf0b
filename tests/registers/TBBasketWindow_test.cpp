/*
 * Drives the basketing window through its child controls, found by object name, and checks both
 * what they show and what the store tables hold afterwards. The fixture builds the window and its
 * neighbours in a registry for each test. Helpers then pick a race, list a member, take it into
 * use and accept rings, in that order, because a control such as the ring field is enabled only by
 * an earlier step. Messages are recorded by one scripted object and modal dialogs are handled by
 * another, whose handlers are queued before the click that opens the dialog.
 */
#include "basketing_fixture.h"

#include "laptop_screens.h"
#include "previewed.h"
#include "registers/TBBasketWindow.h"
#include "registers/TBasketNumberWindow.h"
#include "registers/TBasketReport.h"
#include "registers/TBirdRegisterWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TRaceAddWindow.h"
#include "scripted_messages.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"
#include "ui/panel_stack.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using testsupport::click;
using testsupport::control;
using Rows = std::vector<std::string>;

namespace {

// Pairs a class name with a factory for T. The lambda captures nothing, so the entry stays usable
// after this call returns, and no window exists until the factory runs.
template <class T>
ui::PersistentWindow made(const char* className)
{
    return {className, [] { return new T; }};
}

// The basketing window of the club "Kestrels", made as the program makes it, with
// its neighbours reached through the window registry.
class BasketWindowTest : public BasketingTest {
protected:
    // The base fixture comes first and the windows are built on top of it; TearDown undoes this in
    // reverse. w() works only once setWindows has run.
    void SetUp() override
    {
        BasketingTest::SetUp();
        // This list decides which neighbours the window can reach. The export window is left out,
        // and a later test relies on that to find TransferBitBtn disabled.
        m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
            made<TRaceAddWindow>("TRaceAddWindow"), made<TNewRacePointWindow>("TNewRacePointWindow"),
            made<TBirdRegisterWindow>("TBirdRegisterWindow"), made<TBasketReport>("TBasketReport"),
            made<TBBasketWindow>("TBBasketWindow")});
        m_registry->createAll();
        // Only a raw pointer is handed over; m_registry keeps the ownership, so the pointer has to
        // be cleared before the registry goes.
        ui::setWindows(m_registry.get());
        // The previewed reports are reached through a free function and not held by the fixture,
        // so without this last() could return a report of an earlier test.
        testsupport::previewed().clear();
    }
    // The windows are hidden while they can still find one another, then the global pointer is
    // cleared, and only then is the registry destroyed. Swapping the last two would leave a
    // dangling pointer for anything that looks up a window during destruction.
    void TearDown() override
    {
        for (QWidget* w : m_registry->created())
            w->hide();
        ui::setWindows(nullptr);
        m_registry.reset();
        BasketingTest::TearDown();
    }

    TBBasketWindow& w() { return *ui::persistent<TBBasketWindow>(); }
    // Activation matters to the tests that compare QApplication::focusWidget(), since keyboard
    // focus belongs to the active window. A window that is not exposed in time is reported, but
    // the test goes on.
    TBBasketWindow& showWindow()
    {
        w().show();
        w().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w()));
        return w();
    }

    ui::DataGrid* grid(const char* name) { return control<ui::DataGrid>(w(), name); }
    // Reads the rows shown in display order, so comparisons with it check the sorting as well as
    // the content; a grid without rows gives an empty list.
    QStringList gridColumn(const char* name, int column = 0)
    {
        QStringList texts;
        for (int r = 0; r < grid(name)->rowsShown(); ++r)
            texts << grid(name)->cellText(r, column);
        return texts;
    }
    // Emits the grid's clicked signal itself instead of sending a mouse event, so the row need not
    // be scrolled into view. The first row whose text matches is taken: where a name occurs twice,
    // search by the number in column 0. A missing row is reported without ending the test.
    void clickRow(const char* name, const QString& text, int column = 0)
    {
        ui::DataGrid* g = grid(name);
        for (int r = 0; r < g->rowsShown(); ++r)
            if (g->cellText(r, column) == text) {
                emit g->clicked(g->model()->index(r, column));
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << name;
    }
    // Setting the index from code does not make a Qt combo box send activated, which stands for a
    // user's choice, so it is emitted by hand. The ASSERT leaves only this helper; the calling
    // test carries on.
    void pick(const char* list, const QString& text)
    {
        auto* l = control<ui::LookupList>(w(), list);
        l->hidePopup();
        const int at = l->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        l->setCurrentIndex(at);
        emit l->activated(at);
    }
    // Needs exactly one entry of this name, so a nomination listed twice fails here just as a
    // missing one does.
    void clickNomination(const QString& name)
    {
        auto* list = control<QListWidget>(w(), "AddNomDBLookupListBox");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        emit list->itemClicked(found.front());
    }
    QStringList nominations()
    {
        auto* list = control<QListWidget>(w(), "AddNomDBLookupListBox");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    bool enabled(const char* name) { return control(w(), name)->isEnabled(); }
    // Anything that is not a label is taken to be a line edit, so the name must belong to one of
    // the two.
    QString text(const char* name)
    {
        QWidget* c = control(w(), name);
        if (auto* label = qobject_cast<QLabel*>(c))
            return label->text();
        return qobject_cast<QLineEdit*>(c)->text();
    }
    // QLineEdit::setText sends textChanged but not textEdited, so what the window does in response
    // here does not depend on keystrokes.
    void setText(const char* name, const QString& typed) { control<QLineEdit>(w(), name)->setText(typed); }
    QWidget* front() { return control<ui::PanelStack>(w(), "PoolStack")->front(); }

    // The race picked, the member listed and taken into use.
    void useMember(const QString& name = QStringLiteral("Jan Smit"), const QString& memNo = QStringLiteral("12"))
    {
        // Each click prepares the next: the race enables the member grid, the member (found by
        // name in column 1) enters the short list, and UseBitBtn opens the ring field.
        clickRow("DBGrid3", QString::fromLatin1(race));
        clickRow("MemberDBGrid", name, 1);
        clickRow("ShortDBGrid", memNo);
        click(w(), "UseBitBtn");
    }
    // Checks nothing itself, because several tests expect the ring to be refused; the caller looks
    // at the messages and the table.
    void acceptRing(const QString& ring, const QString& rubber = QStringLiteral("R7"))
    {
        setText("RingNoEdit", ring);
        setText("RubberEdit", rubber);
        click(w(), "AcceptBitBtn");
    }
    // Opens its own table on each call and so reads what is stored, not what the window shows.
    // "(gone)" tells a missing row from an empty field. The member is fixed at 12.
    std::string basketField(const std::string& ringNo, const std::string& field) const
    {
        store::Table basket(folder(), "BirdBasket");
        basket.open();
        return registers::findBasketRow(basket, keyOf("12", ringNo)) ? basket.asString(field) : "(gone)";
    }

    // Both are built with the fixture object, so they exist before SetUp creates the windows and
    // outlive the registry's reset in TearDown.
    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;

private:
    std::unique_ptr<ui::WindowRegistry> m_registry;
};

}

TEST_F(BasketWindowTest, ABirdIsBasketedNominatedAndEnteredInAPool)
{
    addBird("12", "100", "H");
    addBird("12", "101", "C");
    addBaskets("HenBasketNumber", {"1", "2"});
    addBaskets("CockBasketNumber", {"5"});
    addRow("Nominations", {{"RaceName", race}, {"NomName", "A"}, {"NomsLevel", "Club"}});
    // Same level but another race, so that the list below can show that it is filtered by race.
    addRow("Nominations", {{"RaceName", "Beaufort"}, {"NomName", "Other"}, {"NomsLevel", "Club"}});
    addRow("ClubNormalSet", {{"Name", "X"}, {"Value", 5.0}});
    showWindow();
    for (const char* name : {"AcceptBitBtn", "UseBitBtn", "MemberDBGrid", "ShortDBGrid", "BitBtn1", "BitBtn2"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(text("BasketedCountLabel"), "0");
    EXPECT_EQ(front(), control(w(), "NominationsPanel"));

    clickRow("DBGrid3", QString::fromLatin1(race));
    EXPECT_EQ(ui::shared().basketRaceName, race);
    EXPECT_TRUE(enabled("MemberDBGrid"));
    EXPECT_EQ(nominations(), QStringList{"A"});   // the race's own
    EXPECT_FALSE(enabled("AddNomDBLookupListBox"));   // no bird to note on yet

    clickRow("MemberDBGrid", "Jan Smit", 1);
    // The second click on the same member adds no second line and, as the message check further
    // down shows, raises no message.
    clickRow("MemberDBGrid", "Jan Smit", 1);
    EXPECT_EQ(gridColumn("ShortDBGrid"), QStringList{"12"});
    clickRow("ShortDBGrid", "12");
    EXPECT_FALSE(enabled("RingNoEdit"));
    click(w(), "UseBitBtn");
    EXPECT_TRUE(enabled("RingNoEdit"));
    EXPECT_EQ(text("BasketedNameLabel"), "Jan Smit");
    EXPECT_EQ(gridColumn("BirdRegDBGrid"), (QStringList{"100", "101"}));

    setText("RingNoEdit", "100");
    // A ring being typed locks the change of member; the accept unlocks it again.
    EXPECT_FALSE(enabled("UseBitBtn"));
    setText("RubberEdit", "R7");
    click(w(), "AcceptBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"Basket Hen in Basket No 1"});
    EXPECT_EQ(text("Label21"), "Should Bird be Nominated - Select NOW!");
    EXPECT_EQ(text("BasketedCountLabel"), "1");
    EXPECT_EQ(gridColumn("BasketDBGrid", 1), QStringList{"R7"});
    EXPECT_EQ(grid("BasketDBGrid")->model()->headerData(1, Qt::Horizontal).toString(), "RubberBand");
    for (const char* name : {"UseBitBtn", "BitBtn1", "BitBtn2", "AddNomDBLookupListBox", "NewRaceAddBitBtn"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_EQ(text("RingNoEdit"), "100");   // kept for the next bird

    clickNomination("A");
    // The nomination's level chooses the field: "Club" writes ClubNom, as "World" writes WorldNom
    // in the next test.
    EXPECT_EQ(basketField("100", "ClubNom"), "A");

    click(w(), "BitBtn2");
    EXPECT_EQ(front(), control(w(), "NormalPanel"));
    pick("DBLookupComboBox1", "Club");
    EXPECT_EQ(gridColumn("DBGrid1"), QStringList{"X"});
    clickRow("DBGrid1", "X");
    EXPECT_EQ(text("PrizeMoneyLabel"), "5.00");
    click(w(), "NorOKBitBtn");
    // The pool entry joins the nomination in the same field: the earlier "A" stays in front and
    // the pool's name X follows. One bird at the pool's value of 5.0 makes the Total 5.
    EXPECT_EQ(basketField("100", "ClubNom"), "ANP X#1");
    EXPECT_EQ(column("ClubNormalPools1", "Total"), Rows{"5"});
    EXPECT_EQ(front(), control(w(), "NominationsPanel"));
    EXPECT_FALSE(enabled("NorOKBitBtn"));
    EXPECT_EQ(messages.texts(), Rows{"Basket Hen in Basket No 1"});
}

TEST_F(BasketWindowTest, OnlyTheMembersOwnBirdIsTakenAndATwiceBasketedOneGetsTheNominations)
{
    addBird("12", "100", "H");
    addBird("12", "101", "C");
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5"});
    addRow("Nominations", {{"RaceName", race}, {"NomName", "A"}, {"NomsLevel", "World"}});
    showWindow();
    useMember();

    // Typed, not registered: the nearest bird is not taken.
    acceptRing("0995");
    // As text "0995" sorts just before "100", so a nearest-key search would land on the hen. The
    // refusal leaves the table empty and puts the focus back on the ring.
    EXPECT_EQ(messages.texts(), Rows{registers::notMembersBirdText});
    EXPECT_EQ(rowCount("BirdBasket"), 0);
    EXPECT_EQ(QApplication::focusWidget(), control(w(), "RingNoEdit"));
    messages.clear();

    // A click on the bird copies its ring and moves on to the rubber band.
    clickRow("BirdRegDBGrid", "101");
    EXPECT_EQ(text("RingNoEdit"), "101");
    EXPECT_EQ(QApplication::focusWidget(), control(w(), "RubberEdit"));
    setText("RubberEdit", "R2");
    // The cock goes in first, which makes the hen the last bird basketed when the cock is offered
    // again below.
    click(w(), "AcceptBitBtn");
    acceptRing("100");
    EXPECT_EQ(messages.texts(), (Rows{"Basket Cock in Basket No 5", "Basket Hen in Basket No 1"}));
    messages.clear();

    // The cock again: no second basket, and the nomination goes to it, not to the last bird basketed.
    acceptRing("101", "R9");
    EXPECT_EQ(messages.texts(), Rows{"Bird Duplicted! Not added"});
    EXPECT_EQ(text("Label21"), "Should Bird be Nominated - Select NOW!");
    EXPECT_EQ(text("BasketedCountLabel"), "2");
    // Selecting the hen's row does not redirect the nomination; it still goes to 101, the ring
    // last accepted.
    clickRow("BasketDBGrid", "100");
    clickNomination("A");
    EXPECT_EQ(basketField("101", "WorldNom"), "A");
    EXPECT_EQ(basketField("100", "WorldNom"), "");
    // The R9 typed with the repeated ring is not stored; the first rubber band stays.
    EXPECT_EQ(basketField("101", "RaceBandNo"), "R2");
}

TEST_F(BasketWindowTest, WithoutAMemberInUseNoBirdIsBasketed)
{
    addBird("12", "100", "H");
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5"});
    showWindow();
    useMember();
    w().close();

    // Opened again: the earlier member's birds are gone from the list, and a ring
    // typed with no member in use is refused.
    showWindow();
    EXPECT_EQ(grid("BirdRegDBGrid")->rowsShown(), 0);
    clickRow("DBGrid3", QString::fromLatin1(race));
    // Accept starts out disabled, and this button enables it without a member in use. That is how
    // the test gets to the member check; the messages it raises on the way are cleared.
    click(w(), "AddNominationBitBtn");
    ASSERT_TRUE(enabled("AcceptBitBtn"));
    messages.clear();
    acceptRing("100");
    EXPECT_EQ(messages.texts(), Rows{"First select the Member/Flyer!"});
    EXPECT_EQ(rowCount("BirdBasket"), 0);
}

TEST_F(BasketWindowTest, DeletingTheBirdHeldStopsItsNotesAndClearFileAsksFirst)
{
    addBird("12", "100", "H");
    addBird("12", "101", "H");
    addBaskets("HenBasketNumber", {"1", "2"});
    addBaskets("CockBasketNumber", {"5"});
    // A bird of another race: the count label must leave it out, while clearing the file must
    // remove it.
    addRow("BirdBasket", {{"RaceName", "Beaufort"}, {"MemNo", "21"}, {"RingNo", "7"}});
    showWindow();
    useMember();
    acceptRing("100");
    acceptRing("101");
    messages.clear();
    EXPECT_EQ(text("BasketedCountLabel"), "2");

    clickRow("BasketDBGrid", "100");
    click(w(), "BitBtn4");
    EXPECT_EQ(gridColumn("BasketDBGrid"), QStringList{"101"});
    EXPECT_EQ(text("BasketedCountLabel"), "1");
    EXPECT_TRUE(enabled("AddNomDBLookupListBox"));   // 101 is still held
    // No row is clicked in between: the delete takes 101, the one row left, and with the held bird
    // gone its nomination and pool controls are disabled.
    click(w(), "BitBtn4");
    EXPECT_EQ(text("BasketedCountLabel"), "0");
    for (const char* name : {"AddNomDBLookupListBox", "BitBtn1", "BitBtn2"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(baskets("HenBasketNumber"), (Rows{"1*", "2"}));   // no basket given back

    acceptRing("100");
    messages.clear();
    // One answer for each click: the first question is declined, so the Beaufort bird and ring 100
    // both stay, and the second is agreed to.
    messages.answer({false, true});
    click(w(), "BitBtn3");
    EXPECT_EQ(rowCount("BirdBasket"), 2);
    click(w(), "BitBtn3");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].kind, testsupport::ScriptedMessages::Kind::Question);
    EXPECT_EQ(rowCount("BirdBasket"), 0);   // every race's
    EXPECT_TRUE(gridColumn("BasketDBGrid").isEmpty());
    EXPECT_FALSE(enabled("AddNomDBLookupListBox"));
}

TEST_F(BasketWindowTest, TheShortListTakesMembersWithBirdsOncePerName)
{
    addBird("12", "100", "H");
    addMember("30", "Jan", "Smit");   // a namesake of member 12
    // The namesake gets a bird of its own, so its refusal below can only be about the name and not
    // about having no birds.
    addBird("30", "300", "C");
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5"});
    showWindow();
    clickRow("DBGrid3", QString::fromLatin1(race));
    clickRow("MemberDBGrid", "Piet Botha", 1);
    EXPECT_EQ(messages.texts(), Rows{"No Birds Registered for Member/Flyer"});
    messages.clear();
    // By number, since both members are called Jan Smit and a search by name would find the same
    // row twice.
    clickRow("MemberDBGrid", "12");
    clickRow("MemberDBGrid", "30");
    EXPECT_EQ(gridColumn("ShortDBGrid"), QStringList{"12"});
    EXPECT_EQ(messages.texts(),
              Rows{"Member 30 is not added: Member 12 of the same name Jan Smit is on the list already"});

    // Each showing starts from an empty short list.
    w().close();
    showWindow();
    EXPECT_TRUE(gridColumn("ShortDBGrid").isEmpty());
    EXPECT_EQ(rowCount("MemberShortList"), 0);
}

TEST_F(BasketWindowTest, WithoutBasketsTheBasketNumbersComeFirst)
{
    addBird("12", "100", "H");
    showWindow();
    // Queued before the race is clicked, because that click opens the dialog and does not return
    // until it is closed. Only a hen basket is entered, which is enough to enable the member grid.
    modals.then([this](QDialog& numbers) {
        EXPECT_EQ(numbers.objectName(), "BasketNumberWindow");
        auto* hens = control<ui::DataGrid>(numbers, "DBGrid1");
        hens->model()->setData(hens->model()->index(0, 0), "3", Qt::EditRole);
        click(numbers, "BitBtn1");
    });
    clickRow("DBGrid3", QString::fromLatin1(race));
    EXPECT_EQ(baskets("HenBasketNumber"), Rows{"3*"});
    EXPECT_TRUE(enabled("MemberDBGrid"));

    // Still no cock basket: the accept asks for it and shows the window again.
    clickRow("MemberDBGrid", "Jan Smit", 1);
    clickRow("ShortDBGrid", "12");
    click(w(), "UseBitBtn");
    // This time the dialog is closed with nothing entered, so there is still no cock basket. Ring
    // 100 is a hen and hen basket 3 exists, yet the bird is refused.
    modals.then([](QDialog& numbers) { click(numbers, "BitBtn1"); });
    acceptRing("100");
    EXPECT_EQ(messages.texts(), Rows{"First enter the basket number, please"});
    EXPECT_EQ(rowCount("BirdBasket"), 0);
    EXPECT_EQ(modals.dialogsShown(), 2);
}

TEST_F(BasketWindowTest, NominationsAreAddedForTheRaceAfterTheLevelsLengthCheck)
{
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5"});
    showWindow();
    clickRow("DBGrid3", QString::fromLatin1(race));

    // 29 characters are too many for the level picked next; the test does not pin down the exact
    // limit.
    setText("NominationNameEdit", QString(29, 'n'));
    pick("NominationLevelDBLookupComboBox", "Fed/Union Combine");
    // The length check runs when the focus leaves the level list, so the focus has to be moved in
    // before it is moved out. It ends up on the name, not on ValueEdit.
    control(w(), "NominationLevelDBLookupComboBox")->setFocus();
    control(w(), "ValueEdit")->setFocus();
    EXPECT_EQ(messages.texts(), Rows{"Combine Nomination Character Length exceeds Limit!"});
    EXPECT_EQ(QApplication::focusWidget(), control(w(), "NominationNameEdit"));
    messages.clear();
    // Add refuses it as well: nothing is added.
    pick("NominationTypeDBLookupComboBox", "UPR Ace Competition");
    setText("ValueEdit", "7");
    click(w(), "AddNominationBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"Combine Nomination Character Length exceeds Limit!"});
    EXPECT_EQ(rowCount("Nominations"), 0);
    messages.clear();

    // The level is not picked again, yet the stored row below carries it: the refused add left
    // that choice standing.
    setText("NominationNameEdit", "B");
    pick("NominationTypeDBLookupComboBox", "UPR Ace Competition");
    setText("ValueEdit", "7");
    click(w(), "AddNominationBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(nominations(), QStringList{"B"});
    EXPECT_EQ(rowsOf("Nominations", {"RaceName", "NomName", "NomsType", "NomsLevel", "Value"}),
              Rows{"RaceName=Kimberley NomName=B NomsType=UPR Ace Competition NomsLevel=Fed/Union Combine Value=7"});
    // A second click with the form as it stands offers B for the same race again, which is
    // refused.
    click(w(), "AddNominationBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"Nomination already used!"});
    EXPECT_TRUE(enabled("AcceptBitBtn"));
}

TEST_F(BasketWindowTest, TheNeighbourWindowsComeUpAndTheListsAreReadAgain)
{
    addBird("12", "100", "H");
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5"});
    addStation("Kimberley Station");
    showWindow();
    EXPECT_FALSE(enabled("TransferBitBtn"));   // no export window among this test's windows

    modals.then([this](QDialog& programme) {
        EXPECT_EQ(programme.objectName(), "RaceAddWindow");
        // The race is written while the programme dialog is up, so its appearance in the grid
        // shows that the list is read again once the dialog has closed.
        addProgrammeRace("Alpha");
    });
    click(w(), "NewRaceAddBitBtn");
    EXPECT_EQ(gridColumn("DBGrid3"), (QStringList{"Alpha", "Kimberley"}));

    useMember();
    // Added straight to the table after the member was taken into use, so the grid can show it
    // only by reading the birds again; as text "099" sorts before "100".
    addBird("12", "099", "C");
    modals.then([](QDialog& criteria) { EXPECT_EQ(criteria.objectName(), "NomSpecifyWindow"); });
    click(w(), "BirdRegBitBtn");
    EXPECT_TRUE(ui::persistent<TBirdRegisterWindow>()->isVisible());
    EXPECT_EQ(gridColumn("BirdRegDBGrid"), (QStringList{"099", "100"}));
}

TEST_F(BasketWindowTest, TheBasketingListPrintsTheMembersBirdsOfTheRace)
{
    addBird("12", "100", "H", "BBP");
    addBird("12", "101", "C");
    addBird("21", "300", "C");
    addBaskets("HenBasketNumber", {"1"});
    addBaskets("CockBasketNumber", {"5", "6"});
    // The same member's bird in another race, which must not appear on the printed list.
    addRow("BirdBasket", {{"RaceName", "Beaufort"}, {"MemNo", "12"}, {"RingNo", "7"}});
    showWindow();
    useMember();
    // Accepted in the opposite order to the rings, so the list below shows sorting by ring and not
    // by time of basketing.
    acceptRing("101", "R2");
    acceptRing("100", "R1");
    store::Table basket(folder(), "BirdBasket");
    basket.open();
    // Nominations of two levels are written directly to the stored row, so that the report has a
    // "D" it must leave out.
    ASSERT_TRUE(registers::findBasketRow(basket, keyOf("12", "100")));
    basket.edit();
    basket.setString("ClubNom", "A");
    basket.setString("DivNom", "D");
    basket.post();

    click(w(), "PrintBitBtn");
    const report::RenderedReport& list = testsupport::previewed().last();
    EXPECT_EQ(list.texts("TitleLabel"), QStringList{"Jan Smit (12) - Kimberley"});
    QStringList headers;
    for (const char* name : {"Letters", "Year", "Ring", "Sex", "Colour", "RaceBand", "Basket", "TimeClocked",
                             "Nominations"})
        headers << list.texts(std::string(name) + "Caption");
    EXPECT_EQ(headers, (QStringList{"Letters", "Year", "Ring/BandNo", "Sex", "Colour", "RaceBand", "Basket",
                                    "Time Clocked", "Nominations"}));
    EXPECT_EQ(list.texts("RingText"), (QStringList{"100", "101"}));
    EXPECT_EQ(list.texts("ColourText"), (QStringList{"BBP", "BB"}));
    EXPECT_EQ(list.texts("RaceBandText"), (QStringList{"R1", "R2"}));
    EXPECT_EQ(list.texts("BasketText"), (QStringList{"1", "5"}));
    EXPECT_EQ(list.texts("TimeClockedText"), (QStringList{"", ""}));
    EXPECT_EQ(list.texts("NominationsText"), (QStringList{"A", ""}));   // the club's only
    // 210 mm at 96 dots per inch is 210 / 25.4 * 96 = 793.7, hence 794 with a tolerance of one.
    EXPECT_NEAR(list.pageSize.width(), 794, 1);   // A4 portrait
    EXPECT_GT(list.pageSize.height(), list.pageSize.width());

    // A member with nothing basketed: a list without lines.
    click(w(), "DeleteBitBtn");
    // Member 21 needs the registered bird 300 to get onto the short list, but none of its birds
    // has been basketed.
    useMember(QStringLiteral("Piet Botha"), QStringLiteral("21"));
    click(w(), "PrintBitBtn");
    // Without lines the title has neither name nor number, only the race.
    EXPECT_EQ(testsupport::previewed().last().texts("TitleLabel"), QStringList{" () - Kimberley"});
    EXPECT_EQ(testsupport::previewed().last().detailCount(0), 0);
    // The report's table must be closed again after the preview, even when it had nothing to list.
    EXPECT_FALSE(ui::persistent<TBasketReport>()->BasketTable.isOpen());
}

// Taller than a 1,280 x 720 laptop leaves it under its panel and title bar: there
// its panels scroll and each control is reached; every other screen shows it whole.
TEST_F(BasketWindowTest, ShowsWholeWhereTheScreenHasRoomAndScrollsOnTheSmallerLaptop)
{
    using testsupport::TestScreen;
    // One window is moved through all the screens, so each size is also reached from the previous
    // one; the trace names the screen that failed.
    for (const TestScreen screen : testsupport::testScreens) {
        SCOPED_TRACE(testsupport::screenName(screen));
        EXPECT_EQ(testsupport::placeOn(w(), testsupport::screen(screen)), QString());
        EXPECT_EQ(testsupport::unreachableControls(w()), QStringList{});
        const auto* area = w().findChild<QScrollArea*>(QStringLiteral("ScrollingContent"));
        // A missing scroll area counts as not scrolling, which suits the screens with room; on the
        // small laptop both the area and its visible bar are required.
        EXPECT_EQ(area && area->verticalScrollBar()->isVisible(), screen == TestScreen::Laptop1280);
    }
}
