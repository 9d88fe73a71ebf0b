// The registers' windows shown as a user meets them, made as the program makes
// them, on an organisation whose rows are as long as they come in the common
// case, driven through their own controls: no caption, value, heading or column
// they show may be cut at the size the window comes up at.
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
#include <QTest>

#include <functional>
#include <memory>

using testsupport::click;
using testsupport::clickGridRow;
using testsupport::pickEntry;
using testsupport::type;

namespace {

const std::string club = "Pretoria North Racing Club";
const std::string longMember = "Johannes van der Westhuizen";
const std::string race = "1 Wesselsbron Open";
const std::string laterRace = "12 Beaufort West Derby";

template <class T>
ui::PersistentWindow made(const char* className)
{
    return {className, [] { return new T; }};
}

class RegisterWindowsFitTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addRow("FixList", {{"OrgName", club}, {"Measure", "Km"}, {"RegOption", "None"}});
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
        for (const auto& [memNo, name] : {std::pair{"240012", longMember}, {"240013", "Jan Smit"}}) {
            addRow("MemberShortList", {{"MemberName", name}, {"MemNo", memNo}});
            addRow("BirdRegister", {{"MemNo", memNo}, {"RingNo", "2400101"}, {"Letters", "SAHPU"}, {"Year", "2026"},
                                    {"Colour", "Mealy Pied"}, {"Sex", "C"}, {"MemberName", name}});
        }
        for (const char* station : {"Wesselsbron", "Beaufort West"}) {
            addRow("DistPoint", {{"RaceName", station},
                                 {"Lat1", std::int64_t{-27}},
                                 {"Lat2", std::int64_t{51}},
                                 {"Lat3", 33.417},
                                 {"Long1", std::int64_t{26}},
                                 {"Long2", std::int64_t{22}},
                                 {"Long3", 7.583}});
            for (const auto& [memNo, name] : {std::pair{"240012", longMember}, {"240013", "Jan Smit"}})
                addRow("DistanceRecord", {{"MemNo", memNo}, {"RaceName", station}, {"Distance", 1234.567},
                                          {"MemberName", name}, {"OrgName", club}});
        }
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
        for (QWidget* w : m_registry->created())
            w->hide();
        ui::setWindows(nullptr);
        m_registry.reset();
        RegistersTest::TearDown();
    }

public:
    template <class T>
    T& show()
    {
        T& w = *ui::persistent<T>();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    // Every text the window cuts after the event loop's next turn, in which a
    // drop-down list filled in this one takes its width.
    void look(QWidget& window)
    {
        QApplication::processEvents();
        for (const auto& cut : testsupport::cutTexts(window))
            m_cuts.push_back(cut.describe().toStdString());
    }
    void removeStations() const
    {
        store::Table stations(folder(), "DistPoint");
        stations.open();
        for (stations.first(); !stations.eof();)
            stations.deleteRow();
    }

    testsupport::ScriptedMessages messages;
    std::vector<std::string> m_cuts;

private:
    std::unique_ptr<ui::WindowRegistry> m_registry;
};

struct FitCase {
    const char* what;
    std::function<void(RegisterWindowsFitTest&)> use;   // shows, drives and looks
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class RegisterWindowFits : public RegisterWindowsFitTest, public ::testing::WithParamInterface<FitCase> {};

void lookAtMemberRegister(RegisterWindowsFitTest& t)
{
    auto& w = t.show<TMemberWindow>();
    t.look(w);
    // The long member picked: every field holds one of its values.
    clickGridRow(w, "MemberDBGrid", "240012");
    t.look(w);
}

void lookAtManualDistances(RegisterWindowsFitTest& t)
{
    auto& calc = t.show<TDistanceCalcWindow>();
    t.look(calc);
    click(calc, "BitBtn2");
    auto& manual = *ui::persistent<TDisUpdateWindow>();
    ASSERT_TRUE(manual.isVisible());
    pickEntry(manual, "DBLookupComboBox1", QString::fromStdString(longMember));
    t.look(manual);
    clickGridRow(manual, "DBGrid1", "Beaufort West", 1);
    t.look(manual);
}

void lookAtRaceProgrammeWithoutStations(RegisterWindowsFitTest& t)
{
    t.removeStations();
    auto& w = t.show<TRaceAddWindow>();
    t.look(w);
    auto& station = *ui::persistent<TNewRacePointWindow>();
    type(station, "NameEdit", "Beaufort West");
    for (const auto& [edit, value] : {std::pair{"Lat1Edit", "-27"}, {"Lat2Edit", "51"}, {"Lat3Edit", "33.417"},
                                      {"Long1Edit", "26"}, {"Long2Edit", "22"}, {"Long3Edit", "7.583"}})
        type(station, edit, value);
    t.look(station);
}

void lookAtRaceProgramme(RegisterWindowsFitTest& t)
{
    auto& w = t.show<TRaceAddWindow>();
    clickGridRow(w, "DBGrid1", "Beaufort West");
    type(w, "RaceNameEdit", "12 Beaufort West Derby");
    t.look(w);
    clickGridRow(w, "DBGrid2", QString::fromStdString(laterRace), 1);
    click(w, "RaceChangeBtn");
    t.look(w);
}

void lookAtPreRace(RegisterWindowsFitTest& t)
{
    auto& w = t.show<TPreRace>();
    t.look(w);
    clickGridRow(w, "DBGrid1", QString::fromStdString(race), 1);
    clickGridRow(w, "DBGrid2", QString::fromStdString(longMember));
    type(w, "RingEdit", "2400101");
    type(w, "LetEdit", "SAHPU");
    type(w, "YearEdit", "2026");
    click(w, "WriteBitBtn");
    ASSERT_EQ(testsupport::control<ui::DataGrid>(w, "DBGrid3")->rowsShown(), 1);
    t.look(w);
}

void lookAtBasketing(RegisterWindowsFitTest& t)
{
    auto& w = t.show<TBBasketWindow>();
    t.look(w);
    clickGridRow(w, "DBGrid3", QString::fromStdString(race));
    clickGridRow(w, "MemberDBGrid", QString::fromStdString(longMember), 1);
    clickGridRow(w, "ShortDBGrid", "240012");
    click(w, "UseBitBtn");
    type(w, "RingNoEdit", "2400101");
    type(w, "RubberEdit", "R7340512");
    click(w, "AcceptBitBtn");
    ASSERT_EQ(testsupport::control<ui::DataGrid>(w, "BasketDBGrid")->rowsShown(), 1)
        << ::testing::PrintToString(t.messages.texts());
    t.look(w);
}

void lookAtBirdRegister(RegisterWindowsFitTest& t)
{
    auto& w = t.show<TBirdRegisterWindow>();
    pickEntry(w, "MemberDBLookupComboBox", QString::fromStdString(longMember));
    t.look(w);
}

void lookAtStations(RegisterWindowsFitTest& t)
{
    auto& change = t.show<TDisChangeWindow>();
    clickGridRow(change, "DBGrid1", "Wesselsbron");   // its co-ordinates in the edits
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
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        t.look(*dialog);
        dialog->hide();
    }
}

const FitCase fitCases[] = {
    {"MemberRegister", lookAtMemberRegister},
    {"ManualDistances", lookAtManualDistances},
    {"RaceProgrammeWithoutStations", lookAtRaceProgrammeWithoutStations},
    {"RaceProgramme", lookAtRaceProgramme},
    {"PreRace", lookAtPreRace},
    {"Basketing", lookAtBasketing},
    {"BirdRegister", lookAtBirdRegister},
    {"StationsAndMemberList", lookAtStations},
    {"Dialogs", lookAtDialogs},
};

}

TEST_P(RegisterWindowFits, NothingShownIsCut)
{
    GetParam().use(*this);
    EXPECT_EQ(m_cuts, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, RegisterWindowFits, ::testing::ValuesIn(fitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.what; });
