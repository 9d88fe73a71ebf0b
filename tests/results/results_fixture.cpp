/*
 * Builds the windows and the race data that a results test works on. openAt opens the
 * organisation, fills a registry with window factories, creates the windows and hands the registry
 * to the ui layer, so it has to run before picker, options or pick. Fake windows append their
 * class name to the fixture's list when they are shown, which is how a test sees what the program
 * opened. addSettledRace writes a race and its totals, pick clicks it in the picker's grid, and
 * flown reads the stored flag back.
 */
#include "results_fixture.h"

#include "catalogue/organisation_alias.h"
#include "results/TClubAResultWindow.h"
#include "results/TClubResultWindow.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "results/TResultAWindow.h"
#include "results/TResultWindow.h"
#include "results/TTextWindow.h"
#include "store/engine.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>
#include <QTest>

#include <functional>

namespace {

// A report or the export window: its showing is written down.
class FakeWindow : public QLabel {
public:
    // Keeps a reference to the caller's list, so that list must outlive the window.
    FakeWindow(const char* className, std::vector<std::string>& shown) : m_class(className), m_shown(shown)
    {
        // The object name is the class name without its first letter: "TResultWindow" becomes
        // "ResultWindow".
        setObjectName(QString::fromLatin1(className).mid(1));
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label18"));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Written once per show event, so a window hidden and shown again is listed twice.
        m_shown.push_back(m_class);
        QLabel::showEvent(event);
    }

private:
    std::string m_class;
    std::vector<std::string>& m_shown;
};

// The scheme menu as the export window reads it: its "HTML" box.
QWidget* schemeMenuStandIn()
{
    auto* menu = new QWidget;
    menu->setObjectName(QStringLiteral("SchemeMenuWindow"));
    auto* html = new QCheckBox(QStringLiteral("HTML"), menu);
    html->setObjectName(QStringLiteral("CheckBox1"));
    return menu;
}

}

void ResultsTest::TearDown()
{
    m_registry.reset();
    // Without this the ui layer would keep a pointer to the registry destroyed above.
    ui::setWindows(nullptr);
}

void ResultsTest::openAt(race::Level level, bool realReports)
{
    open(level);
    addRow("FixList", {{"OrgName", "Kestrels"}});
    const auto fake = [this](const char* name) {
        // The inner lambda runs later than this call and copies only the pointer to the name,
        // which is fine for the string literals passed here.
        return ui::PersistentWindow{name, [this, name] { return new FakeWindow(name, m_shown); }};
    };
    const auto report = [&](const char* name, std::function<QWidget*()> real) {
        return realReports ? real : fake(name).make;
    };
    m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
        {"TRaceResultWindow", [] { return new TRaceResultWindow(catalogue::organisationAlias); }},
        {"TResultWindow", report("TResultWindow", [] { return new TResultWindow(catalogue::organisationAlias); })},
        {"TClubResultWindow",
         report("TClubResultWindow", [] { return new TClubResultWindow(catalogue::organisationAlias); })},
        {"TRaceNomSelectWindow", [] { return new TRaceNomSelectWindow(catalogue::organisationAlias); }},
        {"TClubAResultWindow",
         report("TClubAResultWindow", [] { return new TClubAResultWindow(catalogue::organisationAlias); })},
        {"TResultAWindow", report("TResultAWindow", [] { return new TResultAWindow(catalogue::organisationAlias); })},
        {"TTextWindow", report("TTextWindow", [] { return new TTextWindow(catalogue::organisationAlias); })},
        {"TSchemeMenuWindow", schemeMenuStandIn},
    });
    m_registry->createAll();
    ui::setWindows(m_registry.get());
}

// Dereferenced unchecked, so it is valid only between openAt and TearDown.
TRaceResultWindow& ResultsTest::picker() { return *m_registry->get<TRaceResultWindow>(); }

TRaceNomSelectWindow& ResultsTest::options() { return *m_registry->get<TRaceNomSelectWindow>(); }

testsupport::FieldValues ResultsTest::birdRow(const Bird& b)
{
    // Letters and year are the same for every bird, so birds are told apart by ring and member
    // number. The name is made from the number: "7" gives "Member 7".
    return {{"MemNo", b.memNo},       {"Letters", "ZA"},   {"Year", "2026"},
            {"RingNo", b.ring},       {"Velocity", b.velocity}, {"ClubName", b.club},
            {"OrgName", b.club},      {"MemberName", "Member " + b.memNo},
            {"ClubMembers", b.clubMembers}, {"ClubPigeons", b.clubPigeons},
            {"Distance", b.distance}};
}

void ResultsTest::addSettledRace(const std::string& race, const std::vector<Bird>& birds, std::int64_t members,
                                 std::int64_t pigeons)
{
    std::vector<testsupport::FieldValues> rows;
    for (const Bird& bird : birds)
        rows.push_back(birdRow(bird));
    addRace(race, "Y", rows);
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    // A failed assertion leaves only this helper; the calling test carries on without the totals.
    ASSERT_TRUE(programme.findKey({race}));
    programme.edit();
    programme.setInteger("Members", members);
    programme.setInteger("Pigeons", pigeons);
    programme.post();
}

void ResultsTest::pick(const std::string& race)
{
    picker().show();
    ui::DataGrid* grid = picker().DBGrid1;
    for (int row = 0; row < grid->rowsShown(); ++row)
        if (grid->cellText(row, 1).toStdString() == race) {
            const QModelIndex cell = grid->model()->index(row, 1);
            // The click is aimed at viewport coordinates, so a row scrolled out of view has to be
            // brought in first.
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            return;
        }
    ADD_FAILURE() << race << " is not listed";
}

std::string ResultsTest::flown(const std::string& race) const
{
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    // "(none)" keeps a race missing from the programme apart from one whose flag is blank.
    return programme.findKey({race}) ? programme.asString("Flown") : "(none)";
}
