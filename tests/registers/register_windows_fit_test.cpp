// The registers' windows shown as a user meets them, made as the program makes
// them, driven through their own controls on an organisation whose rows are as
// long as they come in the common case, and again once rows as long as their
// fields take are in (a member name of 35 characters); each case once on each
// laptop and monitor of laptop_screens.h. A window's frame stays
// in its screen's usable area, every control can be reached, nothing shown is
// cut, and the long rows make no window wider than it opened nor its least width
// larger.
#include "laptop_screens.h"
#include "registers_fixture.h"

#include "registers/TBBasketWindow.h"
#include "registers/TBasketNumberWindow.h"
#include "registers/TBasketReport.h"
#include "registers/TBirdRegisterWindow.h"
#include "registers/TBreakPointForm.h"
#include "registers/TChooseFormulaWindow.h"
#include "registers/TClubSelectWindow.h"
#include "registers/TDeleteDisPointWindow.h"
#include "registers/TDisChangeWindow.h"
#include "registers/TDisCopyWindow.h"
#include "registers/TDisUpdateWindow.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TMemberListWindow.h"
#include "registers/TMemberWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TNomSpecifyWindow.h"
#include "registers/TPreRace.h"
#include "registers/TRaceAddWindow.h"
#include "scripted_messages.h"
#include "store/table.h"
#include "text_fit.h"
#include "ui/data_grid.h"
#include "ui/modal.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

using testsupport::click;
using testsupport::clickGridRow;
using testsupport::pickEntry;
using testsupport::type;

namespace {

const std::string club = "Pretoria North Racing Club";
const std::string longMember = "Johannes van der Westhuizen";
const std::string race = "1 Wesselsbron Open";
const std::string laterRace = "12 Beaufort West Derby";
// As long as their fields take (a race: as the race programme takes it).
const std::string longestMember = "Johannes Louis Wessels-van Rensburg";
const std::string longestClub = "Highveld Racing Pigeon Society";
const std::string longestStation = "Kimberley North Station";
const std::string longestRace = "3 Kimberley East Open";

template <class T>
ui::PersistentWindow made(const char* className)
{
    return {className, [] { return new T; }};
}

QString q(const std::string& text) { return QString::fromStdString(text); }

class RegisterWindowsFitTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addRow("FixList", {{"OrgName", club}, {"Measure", "Km"}, {"RegOption", "None"}});
        addRow("Clubs", {{"OrgName", club}});
        addRow("MembersList1", {{"MemNo", "240012"},
                                {"OrgName", club},
                                {"MemberName", longMember},
                                {"MemberFirstName", "Johannes"},
                                {"MemberLastName", "van der Westhuizen"},
                                {"Address1", "1234 Voortrekker Road"},
                                {"Address2", "Montana Park Extension 3"},
                                {"Address3", "Pretoria North"},
                                {"Address4", "Gauteng"},
                                {"PostalZipCode", "0182"},
                                {"Latitude1", std::int64_t{-25}},
                                {"Latitude2", std::int64_t{41}},
                                {"Latitude3", 52.738},
                                {"Longitude1", std::int64_t{28}},
                                {"Longitude2", std::int64_t{11}},
                                {"Longitude3", 49.607},
                                {"HomeTelephone", "012 345 6789"},
                                {"WorkTelephone", "012 987 6543"},
                                {"CellTelephone", "082 345 6789"},
                                {"IDNo", "7001015800085"},
                                {"Clock", "Benzing"}});
        addMember("240013", "Jan", "Smit", club);
        for (const auto& [memNo, name] : {std::pair{"240012", longMember}, {"240013", "Jan Smit"}})
            addMemberWithBird(memNo, name);
        for (const char* station : {"Wesselsbron", "Beaufort West"})
            addStationWithDistances(station);
        addRow("HenBasketNumber", {{"BasketNo", "103"}});
        addRow("CockBasketNumber", {{"BasketNo", "104"}});
        addProgrammeRace(race, "Y");
        addProgrammeRace(laterRace, "Y");
        m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
            made<TMemberWindow>("TMemberWindow"), made<TDistanceCalcWindow>("TDistanceCalcWindow"),
            made<TRaceAddWindow>("TRaceAddWindow"), made<TNewRacePointWindow>("TNewRacePointWindow"),
            made<TDisUpdateWindow>("TDisUpdateWindow"), made<TDisChangeWindow>("TDisChangeWindow"),
            made<TDeleteDisPointWindow>("TDeleteDisPointWindow"), made<TBirdRegisterWindow>("TBirdRegisterWindow"),
            made<TBasketReport>("TBasketReport"), made<TBBasketWindow>("TBBasketWindow"),
            made<TMemberListWindow>("TMemberListWindow"), made<TPreRace>("TPreRace")});
        m_registry->createAll();
        ui::setWindows(m_registry.get());
        // A dialog a window opens is looked at as it comes up, then sent away.
        ui::setModalHook([this](QDialog& dialog) { look(dialog); });
    }
    void TearDown() override
    {
        ui::setModalHook({});
        hideAll();
        ui::setWindows(nullptr);
        m_registry.reset();
        RegistersTest::TearDown();
    }

    void addMemberWithBird(const std::string& memNo, const std::string& name) const
    {
        addRow("MemberShortList", {{"MemberName", name}, {"MemNo", memNo}});
        addRow("BirdRegister", {{"MemNo", memNo}, {"RingNo", "2400101"}, {"Letters", "SAHPU"}, {"Year", "2026"},
                                {"Colour", "Mealy Pied"}, {"Sex", "C"}, {"MemberName", name}});
    }
    void addStationWithDistances(const std::string& station) const
    {
        addRow("DistPoint", {{"RaceName", station},
                             {"Lat1", std::int64_t{-27}},
                             {"Lat2", std::int64_t{51}},
                             {"Lat3", 33.417},
                             {"Long1", std::int64_t{26}},
                             {"Long2", std::int64_t{22}},
                             {"Long3", 7.583}});
        store::Table members(folder(), "MembersList1");
        members.open();
        for (members.first(); !members.eof(); members.next())
            addRow("DistanceRecord", {{"MemNo", members.asString("MemNo")}, {"RaceName", station},
                                      {"Distance", 1234.567}, {"MemberName", members.asString("MemberName")},
                                      {"OrgName", members.asString("OrgName")}});
    }

public:
    // The screen the case runs on.
    virtual QScreen& screen() const = 0;

    // The window opened on the screen as a user puts it there.
    template <class T>
    T& show()
    {
        T& w = *ui::persistent<T>();
        open(w);
        return w;
    }
    void open(QWidget& window)
    {
        note(window, testsupport::placeOn(window, screen()));
        window.activateWindow();
    }
    // The window as it stands, after the event loop's next turn, in which a
    // drop-down list filled in this one takes its width: what of its frame is off
    // its screen, which of its controls cannot be reached, what it cuts, and
    // whether it is wider than it first came up.
    void look(QWidget& window)
    {
        QApplication::processEvents();
        note(window, testsupport::outsideOf(window, *window.screen()));
        for (const QString& control : testsupport::unreachableControls(window))
            note(window, control + QStringLiteral(" cannot be reached"));
        for (const auto& cut : testsupport::cutTexts(window))
            note(window, cut.describe());
        const auto [opening, first] = m_openingWidths.try_emplace(window.objectName(), window.width());
        if (!first && window.width() > opening->second)
            note(window, QStringLiteral("%1 px wide, %2 at opening").arg(window.width()).arg(opening->second));
        // The same look on the long rows as on the common ones: the same least width.
        auto& least = m_leastWidths[window.objectName()];
        const std::size_t look = m_looks[window.objectName()]++;
        if (!m_longRows)
            least.push_back(window.minimumWidth());
        else if (look < least.size() && window.minimumWidth() > least[look])
            note(window, QStringLiteral("least width %1 px with the long rows, %2 without")
                             .arg(window.minimumWidth())
                             .arg(least[look]));
    }
    void note(const QWidget& window, const QString& problem)
    {
        if (problem.isEmpty())
            return;
        const std::string seen = (window.objectName() + QStringLiteral(": ") + problem).toStdString();
        if (std::find(m_problems.begin(), m_problems.end(), seen) == m_problems.end())
            m_problems.push_back(seen);
    }
    // The windows put away while rows as long as their fields take go in: a member
    // of 35 characters with his bird, his club of 30 and his distances, a station
    // of 23 and a race of 21.
    void addLongRows()
    {
        hideAll();
        m_longRows = true;
        m_looks.clear();
        addRow("Clubs", {{"OrgName", longestClub}});
        addRow("MembersList1", {{"MemNo", "240014"},
                                {"OrgName", longestClub},
                                {"MemberName", longestMember},
                                {"MemberFirstName", "Johannes Louis"},
                                {"MemberLastName", "Wessels-van Rensburg"}});
        addMemberWithBird("240014", longestMember);
        for (const char* station : {"Wesselsbron", "Beaufort West"})
            addRow("DistanceRecord", {{"MemNo", "240014"}, {"RaceName", station}, {"Distance", 1234.567},
                                      {"MemberName", longestMember}, {"OrgName", longestClub}});
        addStationWithDistances(longestStation);
        addProgrammeRace(longestRace, "Y");
    }
    void removeStations() const
    {
        store::Table stations(folder(), "DistPoint");
        stations.open();
        for (stations.first(); !stations.eof();)
            stations.deleteRow();
    }

    testsupport::ScriptedMessages messages;
    std::vector<std::string> m_problems;

private:
    void hideAll()
    {
        for (QWidget* w : m_registry->created())
            w->hide();
    }

    std::unique_ptr<ui::WindowRegistry> m_registry;
    std::map<QString, int> m_openingWidths;
    // Per window, its least width at each look on the common rows, and its looks so far.
    std::map<QString, std::vector<int>> m_leastWidths;
    std::map<QString, std::size_t> m_looks;
    bool m_longRows = false;
};

// A case: windows shown, driven and looked at on the rows the organisation opens
// with; then again once the long rows are in.
struct FitCase {
    const char* what;
    std::function<void(RegisterWindowsFitTest&)> opening;
    std::function<void(RegisterWindowsFitTest&)> withLongRows;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class RegisterWindowFits : public RegisterWindowsFitTest,
                           public ::testing::WithParamInterface<std::tuple<FitCase, testsupport::TestScreen>> {
public:
    QScreen& screen() const override { return testsupport::screen(std::get<1>(GetParam())); }
};

void lookAtMemberRegister(RegisterWindowsFitTest& t, const std::string& member)
{
    auto& w = t.show<TMemberWindow>();
    t.look(w);
    // The member picked: every field holds one of its values.
    clickGridRow(w, "MemberDBGrid", q(member), 2);
    t.look(w);
}

void lookAtManualDistances(RegisterWindowsFitTest& t, const std::string& member, const std::string& station)
{
    auto& calc = t.show<TDistanceCalcWindow>();
    t.look(calc);
    click(calc, "BitBtn2");
    auto& manual = *ui::persistent<TDisUpdateWindow>();
    ASSERT_TRUE(manual.isVisible());
    t.open(manual);   // on the case's screen
    pickEntry(manual, "DBLookupComboBox1", q(member));
    t.look(manual);
    clickGridRow(manual, "DBGrid1", q(station), 1);
    t.look(manual);
}

void lookAtNewStation(RegisterWindowsFitTest& t, const std::string& station)
{
    t.removeStations();
    auto& w = t.show<TRaceAddWindow>();
    t.look(w);
    auto& window = *ui::persistent<TNewRacePointWindow>();
    t.open(window);   // on the case's screen
    type(window, "NameEdit", q(station));
    for (const auto& [edit, value] : {std::pair{"Lat1Edit", "-27"}, {"Lat2Edit", "51"}, {"Lat3Edit", "33.417"},
                                      {"Long1Edit", "26"}, {"Long2Edit", "22"}, {"Long3Edit", "7.583"}})
        type(window, edit, value);
    t.look(window);
}

void lookAtRaceProgramme(RegisterWindowsFitTest& t, const std::string& station, const std::string& raceName)
{
    auto& w = t.show<TRaceAddWindow>();
    t.look(w);
    clickGridRow(w, "DBGrid1", q(station));
    type(w, "RaceNameEdit", q(raceName));
    t.look(w);
    clickGridRow(w, "DBGrid2", q(raceName), 1);
    click(w, "RaceChangeBtn");
    t.look(w);
}

void lookAtPreRace(RegisterWindowsFitTest& t, const std::string& raceName, const std::string& member)
{
    auto& w = t.show<TPreRace>();
    t.look(w);
    clickGridRow(w, "DBGrid1", q(raceName), 1);
    clickGridRow(w, "DBGrid2", q(member));
    type(w, "RingEdit", "2400101");
    type(w, "LetEdit", "SAHPU");
    type(w, "YearEdit", "2026");
    click(w, "WriteBitBtn");
    ASSERT_EQ(testsupport::control<ui::DataGrid>(w, "DBGrid3")->rowsShown(), 1)
        << ::testing::PrintToString(t.messages.texts());
    t.look(w);
}

void lookAtBasketing(RegisterWindowsFitTest& t, const std::string& raceName, const std::string& member,
                     const char* memNo)
{
    auto& w = t.show<TBBasketWindow>();
    t.look(w);
    clickGridRow(w, "DBGrid3", q(raceName));
    clickGridRow(w, "MemberDBGrid", q(member), 1);
    clickGridRow(w, "ShortDBGrid", QLatin1String(memNo));
    click(w, "UseBitBtn");
    type(w, "RingNoEdit", "2400101");
    type(w, "RubberEdit", "R7340512");
    click(w, "AcceptBitBtn");
    ASSERT_EQ(testsupport::control<ui::DataGrid>(w, "BasketDBGrid")->rowsShown(), 1)
        << ::testing::PrintToString(t.messages.texts());
    t.look(w);
}

void lookAtBirdRegister(RegisterWindowsFitTest& t, const std::string& member)
{
    auto& w = t.show<TBirdRegisterWindow>();
    pickEntry(w, "MemberDBLookupComboBox", q(member));
    t.look(w);
}

void lookAtStations(RegisterWindowsFitTest& t, const std::string& station)
{
    auto& change = t.show<TDisChangeWindow>();
    clickGridRow(change, "DBGrid1", q(station));   // its co-ordinates in the edits
    t.look(change);
    t.look(t.show<TDeleteDisPointWindow>());
    t.look(t.show<TMemberListWindow>());
}

// The dialogs that come up in front of the others, each as it first shows.
void lookAtDialogs(RegisterWindowsFitTest& t)
{
    const std::function<std::unique_ptr<ui::FormDialog>()> dialogs[] = {
        [] { return std::make_unique<TBasketNumberWindow>(); }, [] { return std::make_unique<TNomSpecifyWindow>(); },
        [] { return std::make_unique<TBreakPointForm>(); },     [] { return std::make_unique<TChooseFormulaWindow>(); },
        [] { return std::make_unique<TClubSelectWindow>(); },   [] { return std::make_unique<TDisCopyWindow>(); },
    };
    for (const auto& make : dialogs) {
        const auto dialog = make();
        t.open(*dialog);
        t.look(*dialog);
        dialog->hide();
    }
}

const FitCase fitCases[] = {
    {"MemberRegister", [](auto& t) { lookAtMemberRegister(t, longMember); },
     [](auto& t) { lookAtMemberRegister(t, longestMember); }},
    {"ManualDistances", [](auto& t) { lookAtManualDistances(t, longMember, "Beaufort West"); },
     [](auto& t) { lookAtManualDistances(t, longestMember, longestStation); }},
    {"NewStation", [](auto& t) { lookAtNewStation(t, "Beaufort West"); },
     [](auto& t) { lookAtNewStation(t, longestStation); }},
    {"RaceProgramme", [](auto& t) { lookAtRaceProgramme(t, "Beaufort West", laterRace); },
     [](auto& t) { lookAtRaceProgramme(t, longestStation, longestRace); }},
    {"PreRace", [](auto& t) { lookAtPreRace(t, race, longMember); },
     [](auto& t) { lookAtPreRace(t, longestRace, longestMember); }},
    {"Basketing", [](auto& t) { lookAtBasketing(t, race, longMember, "240012"); },
     [](auto& t) { lookAtBasketing(t, longestRace, longestMember, "240014"); }},
    {"BirdRegister", [](auto& t) { lookAtBirdRegister(t, longMember); },
     [](auto& t) { lookAtBirdRegister(t, longestMember); }},
    {"StationsAndMemberList", [](auto& t) { lookAtStations(t, "Wesselsbron"); },
     [](auto& t) { lookAtStations(t, longestStation); }},
    {"Dialogs", lookAtDialogs, lookAtDialogs},
};

}

TEST_P(RegisterWindowFits, NothingShownIsCut)
{
    const FitCase& c = std::get<0>(GetParam());
    c.opening(*this);
    addLongRows();
    c.withLongRows(*this);
    EXPECT_EQ(m_problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, RegisterWindowFits,
                         ::testing::Combine(::testing::ValuesIn(fitCases), ::testing::ValuesIn(testsupport::testScreens)),
                         [](const auto& info) {
                             return std::get<0>(info.param).what + ("_on_" + std::string(testsupport::screenName(std::get<1>(info.param))));
                         });
