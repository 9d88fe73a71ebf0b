/*
 * Drives the fixed information window through its own controls and checks what reaches the
 * `FixList` row, the member and race tables, the message boxes and the main option window's
 * caption. A test first lays down its table rows, then shows the window, which reads them, then
 * types, picks and clicks. The first fixture works at club level and keeps one window for the
 * whole test, so showing it again also tests that it reads the row afresh. The second works at
 * federation level, where the button for changing clubs is offered.
 */
#include "fixed_information_fixture.h"

#include "app/TVasteOpsitWindow.h"
#include "scripted_messages.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using testsupport::click;
using testsupport::control;
using testsupport::type;

namespace {

// Compared whole with what the window shows, so a change of wording there has to be made here too.
const std::string nameMissing = "The Organisation Name MUST be entered!";
const std::string provinceMissing = "The Province/State for the Organisation MUST be selected!";

// A club "Kestrels" whose fixed information is kept, with a stand-in for the main
// option window's name caption.
class VasteOpsitWindowTest : public FixedInformationTest {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        ui::shared().setOrganisationName("Kestrels");
        // The window under test is never handed this widget, so it can reach the caption only by
        // looking it up; both object names have to stay as they are. The text "untouched" is no
        // organisation's name, so a write to the caption shows even when the name written is the
        // old one.
        m_optionWindow.setObjectName(QStringLiteral("HoofOpsie"));
        m_klubTag = new QLabel(QStringLiteral("untouched"), &m_optionWindow);
        m_klubTag->setObjectName(QStringLiteral("KlubTag"));
    }

    // The window is made at the first call, after the test has laid down its rows. Later calls
    // show the same object again, so what it remembers between showings carries over from one loop
    // round to the next.
    TVasteOpsitWindow& showWindow()
    {
        if (!m_window)
            m_window = std::make_unique<TVasteOpsitWindow>();
        m_window->show();
        return *m_window;
    }

    // Needs `showWindow` to have run, since it reads `m_window` directly. A failed assertion here
    // ends this helper only, not the test that called it.
    void pickProvince(const QString& province)
    {
        auto* list = control<QComboBox>(*m_window, "ProvinceList");
        const int i = list->findText(province);
        ASSERT_GE(i, 0) << province.toStdString();
        list->setCurrentIndex(i);
        // Setting the index in code does not emit `activated`, which Qt keeps for a user's choice,
        // so it is sent by hand.
        emit list->activated(i);
    }

    // Gives the field's value when the table has exactly one row. With two rows it returns "<2
    // rows>", which fails the caller's comparison and shows the count in the failure text.
    std::string fix(const std::string& field) const
    {
        const auto values = column("FixList", field);
        return values.size() == 1 ? values.front() : "<" + std::to_string(values.size()) + " rows>";
    }

    QStringList listed() const
    {
        auto* list = control<QComboBox>(*m_window, "ProvinceList");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }

    testsupport::ScriptedMessages messages;
    QWidget m_optionWindow;
    // Owned by `m_optionWindow`, its parent, so it is not deleted here.
    QLabel* m_klubTag = nullptr;
    // Declared last and so destroyed first, while the option window and the message script still
    // exist.
    std::unique_ptr<TVasteOpsitWindow> m_window;
};

}

TEST_F(VasteOpsitWindowTest, FirstOpeningShowsTheOrganisationNameAndOkRenamesNothing)
{
    // The row the main option window writes at a first opening.
    addRow("FixList", {{"OrgName", "Kestrels"}});
    addMember("001", "Kestrels");
    auto& w = showWindow();
    EXPECT_EQ(control<QLineEdit>(w, "OrgNameEdit")->text(), "Kestrels");
    EXPECT_EQ(w.OldOrganisationName, "Kestrels");
    EXPECT_TRUE(control<QRadioButton>(w, "KmButton")->isChecked());

    // The row has no province, and OK refuses to save without one.
    pickProvince("Gauteng");
    click(w, "FixOKButton");

    EXPECT_TRUE(messages.none());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fix("OrgName"), "Kestrels");
    EXPECT_EQ(fix("Province"), "Gauteng");
    // The row held no unit; the default shown by `KmButton` is stored by OK although nobody
    // clicked it.
    EXPECT_EQ(fix("Measure"), "Km");
    EXPECT_EQ(m_klubTag->text(), "untouched");
    EXPECT_EQ(column("MembersList1", "OrgName"), std::vector<std::string>{"Kestrels"});
}

TEST_F(VasteOpsitWindowTest, AnEmptyFixListGetsAnEmptyRowAndANameTypedThereRenamesNothing)
{
    // The member's and the race's names are empty, just like the old organisation name. A rename
    // from "" to "Kestrels" would match both rows, so their staying empty shows that an empty old
    // name starts no rename.
    addMember("001", "");
    addRace("Spring", "Y", {Row{{"MemNo", "001"}}});
    auto& w = showWindow();
    EXPECT_EQ(rowCount("FixList"), 1);
    EXPECT_EQ(fix("OrgName"), "");
    EXPECT_EQ(w.OldOrganisationName, "");

    type(w, "OrgNameEdit", "Kestrels");
    pickProvince("Natal");
    click(w, "FixOKButton");

    EXPECT_TRUE(messages.none());
    EXPECT_EQ(fix("OrgName"), "Kestrels");
    EXPECT_EQ(column("MembersList1", "OrgName"), std::vector<std::string>{""});
    EXPECT_EQ(column("Spring", "ClubName"), std::vector<std::string>{""});
    EXPECT_EQ(m_klubTag->text(), "untouched");
}

TEST_F(VasteOpsitWindowTest, RenameAtClubLevelReachesMembersAndSettledRacesOnly)
{
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Gauteng"}});
    addMember("001", "Kestrels");
    addMember("002", "Hawks");
    // The Hawks row is the control: a rename that ignored the old name would turn it into Falcons
    // as well. Autumn does the same for the race's flag, holding a matching row in a race marked
    // "N".
    const Row ours{{"MemNo", "001"}, {"ClubName", "Kestrels"}, {"OrgName", "Kestrels"}};
    const Row theirs{{"MemNo", "002"}, {"ClubName", "Hawks"}, {"OrgName", "Hawks"}};
    addRace("Spring", "Y", {ours, theirs});
    addRace("Summer", "Y", {ours});
    addRace("Autumn", "N", {ours});

    auto& w = showWindow();
    type(w, "OrgNameEdit", "Falcons");
    click(w, "FixOKButton");

    EXPECT_TRUE(messages.none());
    EXPECT_EQ(fix("OrgName"), "Falcons");
    EXPECT_EQ(column("MembersList1", "OrgName"), (std::vector<std::string>{"Falcons", "Hawks"}));
    for (const char* field : {"ClubName", "OrgName"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(column("Spring", field), (std::vector<std::string>{"Falcons", "Hawks"}));
        EXPECT_EQ(column("Summer", field), std::vector<std::string>{"Falcons"});
        EXPECT_EQ(column("Autumn", field), std::vector<std::string>{"Kestrels"});
    }
    EXPECT_EQ(m_klubTag->text(), "Falcons");
    // The organisation stays registered, and its folder named, as it was added.
    EXPECT_EQ(ui::shared().organisationName(), "Kestrels");
}

TEST_F(VasteOpsitWindowTest, AMissingNameOrProvinceIsRefusedWithItsOwnMessageAndNothingIsSaved)
{
    struct Case { const char* what; const char* name; const char* province; std::string message; };
    const Case cases[] = {
        {"no name", "", "Gauteng", nameMissing},
        {"blank name", "   ", "Gauteng", nameMissing},
        {"no province", "Kestrels", "", provinceMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `fix` needs exactly one row, so the row of the previous round goes before the new one is
        // added.
        store::Table(folder(), "FixList").emptyTable();
        addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", c.province}, {"RaceSec", "J Smith"}});
        messages.clear();
        auto& w = showWindow();
        // A valid edit made alongside the faulty one; finding "J Smith" still stored shows that a
        // refusal saves no part of the screen. In the third case the name is unchanged, so this
        // field is the only one that can tell.
        type(w, "RaceSecEdit", "Somebody Else");
        type(w, "OrgNameEdit", QString::fromUtf8(c.name));
        click(w, "FixOKButton");

        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(fix("OrgName"), "Kestrels");
        EXPECT_EQ(fix("RaceSec"), "J Smith");
        // The refused window is still open. Closing it makes the next `showWindow` a real new
        // showing that reads the next row.
        w.reject();
    }
}

TEST_F(VasteOpsitWindowTest, TheUnitShowsAsStoredAndOkStoresTheChoice)
{
    // A null `clicked` means OK is pressed with the unit as shown. The third case stores "" and
    // expects Km both on the screen and in the table.
    struct Case { const char* stored; const char* shown; const char* clicked; const char* saved; };
    const Case cases[] = {
        {"Miles", "MilesButton", nullptr, "Miles"},
        {"Km", "KmButton", nullptr, "Km"},
        {"", "KmButton", nullptr, "Km"},
        {"Km", "KmButton", "MilesButton", "Miles"},
        {"Miles", "MilesButton", "KmButton", "Km"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.clicked ? std::string(" then ") + c.clicked : ""));
        store::Table(folder(), "FixList").emptyTable();
        addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Natal"}, {"Measure", c.stored}});
        auto& w = showWindow();
        EXPECT_TRUE(control<QRadioButton>(w, c.shown)->isChecked());
        if (c.clicked)
            click(w, c.clicked);
        click(w, "FixOKButton");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(fix("Measure"), c.saved);
    }
    EXPECT_TRUE(messages.none());
}

TEST_F(VasteOpsitWindowTest, SecondsThatAreNotANumberAreRefused)
{
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Natal"}, {"VarLimit", "1.5"}});
    auto& w = showWindow();
    type(w, "VarLimitEdit", "two");
    // Counted before OK is pressed, so the box comes from the field itself. It has to be an
    // assertion because the next line reads the first message.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.empty());

    // OK is refused without a second box: the field told it when it was left.
    messages.clear();
    click(w, "FixOKButton");
    EXPECT_TRUE(messages.none());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(fix("VarLimit"), "1.5");

    messages.clear();
    type(w, "VarLimitEdit", "2.00");
    click(w, "FixOKButton");
    EXPECT_TRUE(messages.none());
    // The number is stored in its shortest form, not as typed: "2.00" becomes "2".
    EXPECT_EQ(fix("VarLimit"), "2");
}

TEST_F(VasteOpsitWindowTest, ChangeProvincesPostsTheScreenAndSwitchesTheListEachPress)
{
    addRow("FixList", {{"OrgName", "Kestrels"}});
    auto& w = showWindow();
    const QStringList southAfrica = listed();
    // `value(0)` gives an empty string for an empty list, so an unfilled list fails here instead
    // of reading out of range.
    ASSERT_EQ(southAfrica.value(0), "Eastern Cape");
    type(w, "RaceSecEdit", "J Smith");
    pickProvince("Gauteng");

    click(w, "ProvBitBtn");
    EXPECT_EQ(listed().value(0), "Alberta");
    EXPECT_EQ(listed().size(), 10);
    // Gauteng is not in the list now shown, so nothing is selected, though the row still holds it.
    EXPECT_EQ(control<QComboBox>(w, "ProvinceList")->currentIndex(), -1);
    EXPECT_EQ(fix("RaceSec"), "J Smith");
    EXPECT_EQ(fix("Province"), "Gauteng");
    EXPECT_TRUE(w.isVisible());

    // This press posts the screen while no province is selected. Gauteng coming back as the
    // current text shows that the empty selection did not overwrite the stored one.
    click(w, "ProvBitBtn");
    EXPECT_EQ(listed(), southAfrica);
    EXPECT_EQ(control<QComboBox>(w, "ProvinceList")->currentText(), "Gauteng");
    EXPECT_TRUE(messages.none());
}

TEST_F(VasteOpsitWindowTest, ChangeProvincesCarriesANewNameThroughAsOkWould)
{
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Gauteng"}});
    addMember("001", "Kestrels");
    addRace("Spring", "Y", {Row{{"MemNo", "001"}, {"ClubName", "Kestrels"}, {"OrgName", "Kestrels"}}});
    auto& w = showWindow();
    type(w, "OrgNameEdit", "Falcons");
    click(w, "ProvBitBtn");
    EXPECT_EQ(listed().value(0), "Alberta");
    w.close();   // the close box after the swap: the name already went everywhere

    EXPECT_TRUE(messages.none());
    EXPECT_EQ(fix("OrgName"), "Falcons");
    EXPECT_EQ(column("MembersList1", "OrgName"), std::vector<std::string>{"Falcons"});
    EXPECT_EQ(column("Spring", "ClubName"), std::vector<std::string>{"Falcons"});
    EXPECT_EQ(m_klubTag->text(), "Falcons");

    // Without a name nothing is posted and the list stays.
    auto& again = showWindow();
    type(again, "OrgNameEdit", "");
    click(again, "ProvBitBtn");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{nameMissing});
    // The same window is shown again, so it still has the list from the first press; the refused
    // press did not switch it back.
    EXPECT_EQ(listed().value(0), "Alberta");
    EXPECT_EQ(fix("OrgName"), "Falcons");
    again.reject();
}

TEST_F(VasteOpsitWindowTest, ARefusedNumberIsToldOnceWhateverFollows)
{
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Natal"}, {"VarLimit", "1.5"}});
    auto& w = showWindow();
    w.activateWindow();
    // Focus changes reach the fields only while their window is active, and this test depends on a
    // field being left.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* seconds = control<QLineEdit>(w, "VarLimitEdit");

    // Enter already reports the bad number. Each `after` is a second event that could report it
    // again: the focus moving away, or OK.
    struct Case { const char* what; std::function<void()> after; };
    const Case cases[] = {
        {"Enter, then the field left", [&] { control(w, "OrgNameEdit")->setFocus(); }},
        {"Enter, then OK", [&] { click(w, "FixOKButton"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        seconds->setFocus();
        seconds->clear();
        // Real key strokes make the text a user's edit, which `setText` would not.
        QTest::keyClicks(seconds, QStringLiteral("abc"));
        QTest::keyClick(seconds, Qt::Key_Return);
        c.after();
        // Delivers events still waiting, so a second box that came late would be counted too.
        QApplication::processEvents();
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(fix("VarLimit"), "1.5");
    }
    messages.clear();
    seconds->setText(QStringLiteral("2"));
    click(w, "FixOKButton");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(fix("VarLimit"), "2");
}

TEST_F(VasteOpsitWindowTest, TheCloseBoxDropsWhatWasNotPosted)
{
    addRow("FixList", {{"OrgName", "Kestrels"}, {"RaceSec", "J Smith"}});
    auto& w = showWindow();
    type(w, "RaceSecEdit", "Somebody Else");
    type(w, "OrgNameEdit", "Falcons");
    w.close();

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fix("RaceSec"), "J Smith");
    EXPECT_EQ(fix("OrgName"), "Kestrels");
    EXPECT_EQ(m_klubTag->text(), "untouched");
}

TEST_F(VasteOpsitWindowTest, ChangeClubsIsOfferedAboveClubLevelOnly)
{
    addRow("FixList", {{"OrgName", "Kestrels"}});
    for (const auto& level : ui::levels) {
        SCOPED_TRACE(level.code());
        // Set before the window is shown, since one window object serves all the levels and has to
        // follow the new one at its next showing.
        ui::shared().organisationLevel = level.code();
        auto& w = showWindow();
        // `isHidden` tells whether the button itself was hidden, whatever the state of its window.
        EXPECT_EQ(control(w, "BitBtn1")->isHidden(), level.level == race::Level::Club);
        w.reject();
    }
}

TEST_F(VasteOpsitWindowTest, EnterHandsTheFocusOnAndARefusedNumberKeepsIt)
{
    addRow("FixList", {{"OrgName", "Kestrels"}});
    auto& w = showWindow();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), control(w, "OrgNameEdit"));

    for (const char* next : {"RaceSecEdit", "SecTelEdit", "KmButton"}) {
        // Enter goes to whichever widget has the focus, so each round starts where the last one
        // ended and a wrong step also upsets those after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), control(w, next)) << next;
    }

    auto* seconds = control<QLineEdit>(w, "VarLimitEdit");
    seconds->setFocus();
    seconds->setText(QStringLiteral("two"));
    QTest::keyClick(seconds, Qt::Key_Return);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), seconds);

    seconds->setText(QStringLiteral("2"));
    QTest::keyClick(seconds, Qt::Key_Return);
    auto* provinces = control<QComboBox>(w, "ProvinceList");
    EXPECT_TRUE(provinces->view()->isVisible());   // the list drops down
    // The open list is a popup with a focus of its own, so it is closed before the focus is
    // checked.
    provinces->hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), provinces);
    // Still the one box from "two", as the messages were not cleared: the accepted 2 added none.
    EXPECT_EQ(messages.shown().size(), 1u);
}

class VasteOpsitClubsTest : public FixedInformationTest {
protected:
    void SetUp() override { open(race::Level::Federation); }
    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;
};

TEST_F(VasteOpsitClubsTest, ChangeClubsShowsTheMemberClubsWindowAndStaysOpen)
{
    addRow("FixList", {{"OrgName", "Highveld"}});
    TVasteOpsitWindow w;
    w.show();
    // Queued before the click, because a modal dialog holds up the click until it is closed; the
    // script has to be ready to accept it.
    modals.then([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "KlubLysWindow");
        dialog.accept();
    });
    click(w, "BitBtn1");
    EXPECT_EQ(modals.dialogsShown(), 1);
    EXPECT_TRUE(w.isVisible());
}
