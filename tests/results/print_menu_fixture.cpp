/*
 * Builds the printing menu and its neighbouring windows for a test and writes the rows they read
 * into the tables of an opened organisation. openAt opens the organisation, fills a
 * ui::WindowRegistry and publishes it through ui::setWindows, so it has to run before menu or
 * showMenu, which reach into that registry. Fake windows share the fixture's m_shown and add their
 * class name when they appear, which tells a test what a button opened. TearDown undoes the
 * registry, so one test can go through openAt and TearDown several times.
 */
#include "print_menu_fixture.h"

#include "catalogue/organisation_alias.h"
#include "league/TRedevClubWindow.h"
#include "previewed.h"
#include "race/race_file.h"
#include "registers/TMemberListWindow.h"
#include "results/TCertPrintWindow.h"
#include "results/TDistanceDrukWindow.h"
#include "results/TFirstThreeWindow.h"
#include "results/TPlaceNumberWindow.h"
#include "results/TPrintWindow.h"
#include "table_rows.h"

#include <QShowEvent>

namespace {

const char* const alias = catalogue::organisationAlias;

// A window not built yet: its showing is written down.
class FakeWindow : public QWidget {
public:
    FakeWindow(const char* className, std::vector<std::string>& shown) : m_class(className), m_shown(shown) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // Qt sends no show event to a window that is already visible, so a repeated show() adds no
        // second entry.
        m_shown.push_back(m_class);
        QWidget::showEvent(event);
    }

private:
    std::string m_class;
    // Refers to the fixture's vector, which is declared before m_registry and so outlives the
    // fakes the registry makes.
    std::vector<std::string>& m_shown;
};

}

void PrintMenuTest::SetUp() { testsupport::previewed().clear(); }

void PrintMenuTest::TearDown()
{
    // Tests that loop over cases also call this themselves; a second run finds an empty pointer
    // and does no harm.
    m_registry.reset();
    ui::setWindows(nullptr);
}

void PrintMenuTest::openAt(race::Level level, const std::vector<const char*>& fakes)
{
    open(level);
    // A further openAt on the same tables must not add a second organisation row.
    if (rowCount("FixList") == 0)
        addRow("FixList", {{"OrgName", "Kestrels"}, {"RaceSec", "J. Smith"}});
    std::vector<ui::PersistentWindow> order = {
        {"TMemberListWindow", [] { return new TMemberListWindow; }},
        {"TPlaceNumberWindow", [] { return new TPlaceNumberWindow(alias); }},
        {"TPrintWindow", [] { return new TPrintWindow(alias); }},
        {"TDistanceDrukWindow", [] { return new TDistanceDrukWindow(alias); }},
        {"TCertPrintWindow", [] { return new TCertPrintWindow(alias); }},
        {"TRedevClubWindow", [] { return new TRedevClubWindow(alias); }},
        {"TFirstThreeWindow", [] { return new TFirstThreeWindow(alias); }},
    };
    // The lambda copies `name` because the loop variable is gone by the time createAll calls the
    // factory.
    for (const char* name : fakes)
        order.push_back({name, [this, name] { return new FakeWindow(name, m_shown); }});
    m_registry = std::make_unique<ui::WindowRegistry>(std::move(order));
    m_registry->createAll();
    ui::setWindows(m_registry.get());
}

TPrintWindow& PrintMenuTest::menu() { return *m_registry->get<TPrintWindow>(); }

TPrintWindow& PrintMenuTest::showMenu()
{
    menu().show();
    return menu();
}

void PrintMenuTest::station(const std::string& name)
{
    addRow("DistPoint", {{"RaceName", name}, {"Lat1", "28"}, {"Lat2", "44"}, {"Lat3", "0.5"},
                         {"Long1", "24"}, {"Long2", "46"}, {"Long3", "0"}});
}

void PrintMenuTest::member(const std::string& memNo, const std::string& club)
{
    addRow("MembersList1", {{"MemNo", memNo}, {"OrgName", club}, {"MemberName", "Flyer " + memNo},
                            {"Latitude1", "26"}, {"Latitude2", "8"}, {"Latitude3", "3.5"},
                            {"Longitude1", "28"}, {"Longitude2", "2"}, {"Longitude3", "0"}});
}

void PrintMenuTest::settledRace(const std::string& name, const std::string& date, const std::vector<Bird>& birds)
{
    // The race's own table must exist before the birds are added to it. A failed ASSERT leaves
    // only this function, so the calling test goes on.
    addRow("RaceMap1", {{"RaceName", name}, {"RaceType", "Young Birds"}, {"Flown", "Y"}, {"RaceDate", date}});
    ASSERT_FALSE(race::createRaceFile(folder(), name, race::Level::Club));
    for (const Bird& b : birds)
        addRow(name, {{"MemNo", b.memNo}, {"Letters", b.letters}, {"Year", "2026"}, {"RingNo", b.ring},
                      {"MemberName", "Flyer " + b.memNo}, {"Velocity", b.velocity}, {"Distance", 312.5},
                      {"Position", b.position}, {"SpesPosition", b.position}, {"ClubPosition", b.position},
                      {"ClubMembers", 12}, {"ClubPigeons", 140}, {"BirdSex", "H"}, {"BirdColour", "Blue"}});
}
