// The two windows whose controls sit in a scroll area, "Create Schemes and
// Competitions" and "Importing of Electronic Clocks", made as the program makes
// them and put on each laptop's and monitor's screen as a user puts them, then
// driven by clicks through the panels that take turns in them. Where the screen
// has room for the whole window it shows whole, without scrolling; elsewhere its
// frame stays on the screen and its scroll reaches every control. Neither the
// mouse nor Tab reaches a control another panel hides. Nothing is cut,
// and rows as long as their fields take (a member of 35 characters, a club of 30,
// a race of 23, a scheme of 30) make neither window wider than it opened.
#include "laptop_screens.h"
#include "open_organisation.h"
#include "recording_launcher.h"
#include "scripted_messages.h"
#include "text_fit.h"
#include "typed_keys.h"
#include "window_test.h"

#include "catalogue/organisation_alias.h"
#include "clocks/TTipesTLoadWindow.h"
#include "schemes/TSchemeCreateWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <map>

using namespace testsupport;

namespace {

const std::string longMember = "Johannes Louis Wessels-van Rensburg";
const std::string longClub = "Highveld Racing Pigeon Society";
const std::string longRace = "3 Kimberley East Open";
const std::string longScheme = "Highveld Young Bird Averages 1";

class ScrollingWindowsFit : public OpenOrganisation, public ::testing::WithParamInterface<TestScreen> {
protected:
    void SetUp() override
    {
        open();
        addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "Jan Smit"}, {"OrgName", "Falcons"}, {"Group", "B"}});
        addRace("Kimberley", "N");
    }

    QScreen& screen() const { return testsupport::screen(GetParam()); }

    // Shown as the program shows it, on the screen: closed first, so it opens afresh.
    template <class Window>
    Window& reopen(Window& window, bool whole)
    {
        window.close();
        placeOn(window, screen());
        look(window, "opening", whole);
        return window;
    }

    // Every problem the window shows where it stands: off the screen, scrolled
    // where it should show whole, out of reach, a Tab stop out of sight, cut, or
    // wider than it first opened.
    void look(QWidget& window, const QString& state, bool whole)
    {
        QApplication::processEvents();
        const QString at = window.objectName() + QLatin1Char(' ') + state + QStringLiteral(": ");
        if (const QString off = outsideOf(window, screen()); !off.isEmpty())
            m_problems << at + off;
        const auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScrollingContent"));
        if (whole && area && (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible()))
            m_problems << at + QStringLiteral("scrolls on a screen with room for it whole");
        for (const QString& control : unreachableControls(window))
            m_problems << at + control + QStringLiteral(" out of reach");
        for (const QString& stop : coveredTabStops(window))
            m_problems << at + QStringLiteral("Tab stops at ") + stop;
        for (const TextCut& cut : cutTexts(window))
            m_problems << at + cut.describe();
        const auto [opening, first] = m_openingWidths.try_emplace(&window, window.width());
        if (!first && window.width() > opening->second)
            m_problems << at + QStringLiteral("%1 px wide, %2 at opening").arg(window.width()).arg(opening->second);
    }

    void addLongMemberAndRace() const
    {
        addRow("MembersList1", {{"MemNo", "240014"}, {"MemberName", longMember}, {"OrgName", longClub}, {"Group", "A"}});
        addRace(longRace, "N");
    }

    ScriptedMessages m_messages;
    QStringList m_problems;

private:
    std::map<const QWidget*, int> m_openingWidths;
};

}

TEST_P(ScrollingWindowsFit, TheSchemeWindowShowsEveryPanelWholeOrByItsScroll)
{
    // A monitor shows the scheme window whole; a laptop scrolls it.
    const bool whole = !isLaptop(GetParam());
    addRow("SchemeRegister", {{"SchemeName", "Alpha"}, {"Race", "All"}, {"Member", "All"}, {"Bird", "All"}});
    TSchemeCreateWindow window(catalogue::organisationAlias);
    reopen(window, whole);
    addLongMemberAndRace();
    addRow("SchemeRegister", {{"SchemeName", longScheme}, {"Race", "All"}, {"Member", "Selected"}, {"Bird", "All"}});
    addRow("SchemeMembers", {{"SchemeName", longScheme}, {"MemNo", "240014"}, {"MemberName", longMember}});

    auto* w = &reopen(window, whole);
    clickGridRow(*w, "SchemeGrid", QString::fromStdString(longScheme));
    click(*w, "BitBtn10");
    click(*w, "DetailMembersBtn");
    look(*w, "a scheme's detail", whole);

    w = &reopen(window, whole);
    click(*w, "PackageBitBtn");
    look(*w, "packaged schemes", whole);
    for (const char* award : {"UprBtn", "CrpuBtn"}) {
        click(*w, award);
        look(*w, award, whole);
    }

    for (const auto& [pools, level] : {std::pair{"NormalPoolsBtn", "NormalLevelCombo"}, {"ProgPoolsBtn", "ProgLevelCombo"}}) {
        w = &reopen(window, whole);
        click(*w, "PoolsBitBtn");
        look(*w, "pools", whole);
        click(*w, pools);
        pickEntry(*w, level, "Club");
        look(*w, pools, whole);
    }

    w = &reopen(window, whole);
    click(*w, "NorSchemeBitBtn");
    look(*w, "normal schemes", whole);
    ASSERT_TRUE(control(*w, "LimitBox")->isEnabled());
    click(*w, "LimitBox");
    look(*w, "bird limits in place of the places", whole);
    // Unticked, the limits give the places controls back, both groups of them.
    click(*w, "LimitBox");
    EXPECT_TRUE(control(*w, "PlacesGroup")->isVisible());
    EXPECT_TRUE(control(*w, "VariableGroup")->isVisible());
    EXPECT_FALSE(control(*w, "LimitPanel")->isVisible());

    QTest::mouseClick(control(*w, "SchemeNameEdit"), Qt::LeftButton);
    typeKeys(QStringLiteral("Kimberley Cup"));
    pressFocusedKey(Qt::Key_Tab);
    click(*w, "SelectedRacesBox");
    clickGridRow(*w, "RaceGrid", QString::fromStdString(longRace));
    look(*w, "races picked", whole);
    click(*w, "SelCompleteBtn");
    click(*w, "SelectMembersBox");
    clickGridRow(*w, "MemberGrid", QString::fromStdString(longMember));
    look(*w, "members picked", whole);
    click(*w, "SaveDelGroupBtn");
    look(*w, "saving a group", whole);

    EXPECT_TRUE(m_problems.isEmpty()) << m_problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{});
}

// Small enough for every screen, the clock window shows whole on each.
TEST_P(ScrollingWindowsFit, TheClockWindowShowsEveryPanelWhole)
{
    RecordingLauncher launcher;
    TTipesTLoadWindow window;
    reopen(window, true);
    addLongMemberAndRace();
    addRow("ElectronicClocks3", {{"MemNo", "240014"},
                                 {"Letters", "SAR"},
                                 {"Year", "2026"},
                                 {"RingNo", "2400101"},
                                 {"BirdSex", "Hen"},
                                 {"BirdClockTime", "23:59:59"},
                                 {"MemberName", longMember},
                                 {"OrgName", longClub},
                                 {"RaceName", longRace}});

    // Each clock whose instructions lie over the allocation.
    for (const char* logo : {"Image2", "Image4", "Image5", "Image7", "Image9"}) {
        TTipesTLoadWindow& w = reopen(window, true);
        click(w, logo);
        look(w, QString::fromUtf8(logo), true);
    }

    // The allocation once the instructions are closed: race number 7 given the long race and member.
    TTipesTLoadWindow* w = &reopen(window, true);
    click(*w, "Image9");
    click(*w, "BitBtn14");
    QListWidget& numbers = *control<QListWidget>(*w, "ListBox2");
    QListWidgetItem& seven = *numbers.item(6);
    numbers.scrollToItem(&seven);
    QTest::mouseClick(numbers.viewport(), Qt::LeftButton, {}, numbers.visualItemRect(&seven).center());
    clickGridRow(*w, "DBGrid5", QString::fromStdString(longRace));
    clickGridRow(*w, "DBGrid3", QString::fromStdString(longMember));
    look(*w, "allocation", true);
    // No TauRIS files at the hard drive's place: the panel to find them comes up.
    click(*w, "BitBtn4");
    ASSERT_TRUE(control(*w, "Panel1")->isVisible());
    look(*w, "TauRIS files", true);

    w = &reopen(window, true);
    click(*w, "BitBtn5");
    look(*w, "help", true);
    click(*w, "BitBtn1");
    click(*w, "TransferBitBtn");
    look(*w, "export", true);

    EXPECT_TRUE(m_problems.isEmpty()) << m_problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrollingWindowsFit, ::testing::ValuesIn(testScreens),
                         [](const auto& info) { return std::string("on_") + screenName(info.param); });
