/*
 * Drives the member and club pickers through clicks, key strokes and closes, and reads the outcome
 * from ui::shared(), the stored tables and the grids. The windows answer through those shared
 * values, so a value left by one pick is still there at the next opening, and the tests use this
 * to see what a close clears and what it keeps. The member picker has two modes, set through
 * Label7 before it is shown: a normal pick closes the window, while failedPickMode stays open and
 * collects members in MemberShortList.
 */
#include "registers_fixture.h"

#include "registers/TClubSelectWindow.h"
#include "registers/TMemberListWindow.h"
#include "registers/member_picker.h"
#include "scripted_messages.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using testsupport::click;
using testsupport::control;
using Column = std::vector<std::string>;

namespace {

// Emits the grid's clicked signal itself, so neither mouse position nor scrolling matters.
// Matching is on the text of column 0, and the first match wins. A missing row is a non-fatal
// failure: the test goes on without a click.
void clickRow(const QWidget& window, const char* grid, const QString& first)
{
    auto* g = control<ui::DataGrid>(window, grid);
    for (int r = 0; r < g->rowsShown(); ++r)
        if (g->cellText(r, 0) == first) {
            // A pick may close the window from inside this signal, so nothing touches the grid
            // afterwards.
            emit g->clicked(g->model()->index(r, 0));
            return;
        }
    ADD_FAILURE() << "no row " << first.toStdString();
}

// Three members, two of them namesakes, and a short list left from an earlier use.
class MemberPickerTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // MemNo is text, so the key order is 105, 20, 7, 9, while the last names sort as Botha,
        // Smit, Smit, van Wyk. The two orders start with different members, which lets a test tell
        // them apart.
        addRow("MembersList1", {{"MemNo", "105"}, {"MemberLastName", "Smit"}, {"MemberName", "Jan Smit"}, {"Group", "A"}});
        addRow("MembersList1", {{"MemNo", "20"}, {"MemberLastName", "Botha"}, {"MemberName", "Piet Botha"}, {"Group", "B"}});
        addRow("MembersList1", {{"MemNo", "7"}, {"MemberLastName", "Smit"}, {"MemberName", "Jan Smit"}, {"Group", "C"}});
        addRow("MembersList1", {{"MemNo", "9"}, {"MemberLastName", "van Wyk"}, {"MemberName", "Koos van Wyk"}});
        addRow("MemberShortList", {{"MemberName", "Old Pick"}, {"MemNo", "1"}});
    }
    // One window serves every call within a test, so a second call shows what a reopening resets.
    // The mode is set before show(), because the opening already acts on it.
    TMemberListWindow& picker(const QString& mode = {})
    {
        if (!m_window)
            m_window = std::make_unique<TMemberListWindow>();
        m_window->Label7->setValue(mode);
        m_window->show();
        return *m_window;
    }
    // The row the data source stands on, which a find moves; shownFirst() instead reads the top
    // row of the grid and so tells the sort order.
    QString current(const char* field) const
    {
        return QString::fromStdString(m_window->findChild<ui::DataGrid*>()->source()->table().asString(field));
    }
    QString shownFirst() const { return m_window->MemberListGrid->cellText(0, 0); }

    testsupport::ScriptedMessages messages;
    std::unique_ptr<TMemberListWindow> m_window;
};

}

TEST_F(MemberPickerTest, APickAnswersThroughTheSharedValuesAndCloses)
{
    testsupport::ModalScript modals;
    // The script must be in place before showModal, which does not return until the dialog has
    // closed.
    modals.then([](QDialog& d) { clickRow(d, "MemberListGrid", "20"); });
    m_window = std::make_unique<TMemberListWindow>();
    EXPECT_EQ(ui::showModal(*m_window), QDialog::Accepted);
    EXPECT_EQ(ui::shared().selectedMemNo, "20");
    EXPECT_EQ(ui::shared().selectedMemberName, "Piet Botha");
    EXPECT_EQ(ui::shared().selectedMemberGroup, "B");
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(column("MemberShortList", "MemNo").empty());   // emptied at the opening
}

TEST_F(MemberPickerTest, QuitTheCaptionAndTheCloseBoxAllEndWithoutAMember)
{
    struct Case { const char* what; std::function<void(TMemberListWindow&)> leave; };
    const Case cases[] = {
        {"Quit", [](TMemberListWindow& w) { click(w, "QuitBitBtn"); }},
        {"the Last Name caption", [](TMemberListWindow& w) { click(w, "LastNameLabel"); }},
        {"the close box", [](TMemberListWindow& w) { w.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A normal pick first puts 105, Jan Smit and A into the shared values, so that the leaving
        // below has something to clear. It clears the number only, so an empty selectedMemNo is
        // the sign that no member was chosen.
        clickRow(picker(), "MemberListGrid", "105");
        ASSERT_EQ(ui::shared().selectedMemNo, "105");
        c.leave(picker(registers::failedPickMode));
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_EQ(ui::shared().selectedMemNo, "");
        EXPECT_EQ(ui::shared().selectedMemberName, "Jan Smit");   // of the earlier pick
        EXPECT_EQ(ui::shared().selectedMemberGroup, "A");
        EXPECT_EQ(m_window->Label7->value(), "");
    }
}

TEST_F(MemberPickerTest, InFailedModeClicksFillTheShortListOnePerName)
{
    auto& w = picker(registers::failedPickMode);
    EXPECT_TRUE(column("MemberShortList", "MemNo").empty());
    clickRow(w, "MemberListGrid", "105");
    clickRow(w, "MemberListGrid", "20");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(control<QLineEdit>(w, "MemNoEdit")->text(), "20");
    EXPECT_EQ(control<QLineEdit>(w, "LastNameEdit")->text(), "Piet Botha");
    EXPECT_TRUE(messages.none());

    // Two different refusals: 105 is found on the list by its number, 7 by its name, although its
    // number is new. Neither click changes the list.
    clickRow(w, "MemberListGrid", "105");   // again
    clickRow(w, "MemberListGrid", "7");     // a namesake
    EXPECT_EQ(messages.texts(),
              (Column{"Member 105 Jan Smit is already on the list",
                      "Member 7 is not added: Member 105 of the same name Jan Smit is on the list already"}));
    EXPECT_EQ(members("MemberShortList"), (Column{"105 Jan Smit", "20 Piet Botha"}));
    EXPECT_EQ(ui::shared().selectedMemNo, "");

    click(w, "QuitBitBtn");
    EXPECT_EQ(members("MemberShortList"), (Column{"105 Jan Smit", "20 Piet Botha"}));   // kept for the caller
    picker();
    EXPECT_TRUE(column("MemberShortList", "MemNo").empty());
}

TEST_F(MemberPickerTest, TheFindsMoveTheGridAndKeepTheOrderLastUsed)
{
    auto& w = picker();
    EXPECT_EQ(shownFirst(), "105");   // "20" before "7": codes are text
    // Each key stroke searches anew and switches the grid to last-name order. "sm" matches Smit
    // whatever the case and lands on 105, the first of the two namesakes.
    QTest::keyClicks(control(w, "LastNameEdit"), QStringLiteral("sm"));
    EXPECT_EQ(current("MemNo"), "105");
    EXPECT_EQ(shownFirst(), "20");   // Botha first in last-name order
    QTest::keyClicks(control(w, "LastNameEdit"), QStringLiteral("z"));
    EXPECT_EQ(current("MemNo"), "9");   // van Wyk: the first at or after "smz"

    click(w, "QuitBitBtn");
    picker();
    EXPECT_EQ(shownFirst(), "105");   // each opening starts in key order
    QTest::keyClicks(control(w, "LastNameEdit"), QStringLiteral("b"));
    EXPECT_EQ(shownFirst(), "20");
    // A find by number returns the grid to key order. No code starts with 6, and as text it falls
    // between 20 and 7, so the find lands on 7.
    QTest::keyClicks(control(w, "MemNoEdit"), QStringLiteral("6"));
    EXPECT_EQ(current("MemNo"), "7");
    EXPECT_EQ(shownFirst(), "105");

    // In failed mode the finds move nothing.
    click(w, "QuitBitBtn");
    auto& failed = picker(registers::failedPickMode);
    const QString at = current("MemNo");
    QTest::keyClicks(control(failed, "MemNoEdit"), QStringLiteral("9"));
    EXPECT_EQ(current("MemNo"), at);
}

namespace {

class ClubPickerTest : public RegistersTest {
protected:
    void SetUp() override
    {
        open(race::Level::Federation);
        for (const char* club : {"Eagles", "Hawks", "Kestrels"})
            addRow("Clubs", {{"OrgName", club}});
    }
    testsupport::ScriptedMessages messages;
};

}

TEST_F(ClubPickerTest, HeadingByLevelThePickPreselectedAndACloseWithoutAPickEmpties)
{
    struct Case { race::Level level; QString heading; };
    const Case cases[] = {
        {race::Level::Division, "Select Club from List"},
        {race::Level::Federation, "Select Club from List"},
        {race::Level::Combine, "Select Fed/Union from List"},
    };
    // The level goes into the shared values before the window is built, and each case builds a new
    // one, so no heading carries over from the case before.
    for (const auto& c : cases) {
        ui::shared().organisationLevel = race::levelCode(c.level);
        TClubSelectWindow w;
        w.show();
        EXPECT_EQ(control<QLabel>(w, "Label1")->text(), c.heading);
        w.reject();
    }

    // selectedClubName works both ways: on opening it names the row to preselect, on closing it
    // holds the answer. Rows count from 0, so Hawks is row 1.
    ui::shared().selectedClubName = "Hawks";
    {
        testsupport::ModalScript modals;
        modals.then([](QDialog& d) {
            auto* grid = control<ui::DataGrid>(d, "DBGrid1");
            EXPECT_EQ(grid->currentIndex().row(), 1);   // the last pick
            clickRow(d, "DBGrid1", "Kestrels");
        });
        TClubSelectWindow w;
        EXPECT_EQ(ui::showModal(w), QDialog::Accepted);
    }
    EXPECT_EQ(ui::shared().selectedClubName, "Kestrels");

    // Starts with Kestrels still in the shared value, so the empty result shows that a close
    // without a pick overwrites an earlier answer.
    TClubSelectWindow w;
    w.show();
    w.close();
    EXPECT_EQ(ui::shared().selectedClubName, "");
}
