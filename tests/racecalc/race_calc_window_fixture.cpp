/*
 * Drives the race calculation window through its controls, on top of the database that
 * RaceEntryTest sets up. SetUp builds a window registry and makes it the current one, and the
 * helpers reach the window through that registry, so none of them works before SetUp or after
 * TearDown. A race has to be in the programme before the window is shown and the race picked, and
 * clock details, members and birds follow in that order.
 */
#include "race_calc_window_fixture.h"
#include "typed_keys.h"

#include "racecalc/TElectronChooseWindow.h"
#include "racecalc/TFileNameWindow.h"
#include "registers/TMemberListWindow.h"
#include "registers/TRaceAddWindow.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace racetest {

namespace {

template <class T>
ui::PersistentWindow made(const char* className)
{
    // Only a factory is stored, so no window is constructed until the registry calls it.
    return {className, [] { return new T; }};
}

// Keeps the day and drops the time, which has fields of its own in the window.
QDate dateOf(double days)
{
    const store::DateParts p = store::decodeDateTime(days);
    return QDate(p.year, p.month, p.day);
}

}

void RaceCalcWindowTest::SetUp()
{
    RaceEntryTest::SetUp();
    m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
        made<TMemberListWindow>("TMemberListWindow"), made<TRaceAddWindow>("TRaceAddWindow"),
        made<TElectronChooseWindow>("TElectronChooseWindow"), made<TRaceCalc1Window>("TRaceCalc1Window"),
        made<TFileNameWindow>("TFileNameWindow")});
    m_registry->createAll();
    // Only a plain pointer is handed over; the fixture stays the owner.
    ui::setWindows(m_registry.get());
}

void RaceCalcWindowTest::TearDown()
{
    // Undoes SetUp in reverse. Windows are hidden while they still exist, and the shared pointer
    // is cleared before the registry goes, so that it never points at a destroyed one.
    for (QWidget* window : m_registry->created())
        window->hide();
    ui::setWindows(nullptr);
    m_registry.reset();
    RaceEntryTest::TearDown();
}

TRaceCalc1Window& RaceCalcWindowTest::w()
{
    auto* window = ui::persistent<TRaceCalc1Window>();
    EXPECT_NE(window, nullptr);
    return *window;
}

TRaceCalc1Window& RaceCalcWindowTest::show()
{
    w().show();
    return w();
}

void RaceCalcWindowTest::closeWindow() { w().close(); }

void RaceCalcWindowTest::pickRace(const std::string& race) { clickRow("DBGrid1", QString::fromStdString(race), 1); }

void RaceCalcWindowTest::showWithRace()
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
}

void RaceCalcWindowTest::onlyBird100Registered()
{
    setFix("RegOption", std::string("Only"));
    addRegistered("1", "100");
}

void RaceCalcWindowTest::fillStandardDetail(const std::string& nightHours)
{
    const racecalc::NewClockDetail d = standardDetail(nightHours);
    // Pairs each edit with the text it takes, in the order start, release, stop and night.
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {w().SHEdit, &d.start.hours},   {w().SMEdit, &d.start.minutes},   {w().SSEdit, &d.start.seconds},
        {w().RHEdit, &d.release.hours}, {w().RMEdit, &d.release.minutes}, {w().RSEdit, &d.release.seconds},
        {w().PHEDit, &d.stop.hours},    {w().PMEdit, &d.stop.minutes},    {w().PSEDit, &d.stop.seconds},
        {w().NHEdit, &d.night.hours},   {w().NMEdit, &d.night.minutes},   {w().NSEdit, &d.night.seconds}};
    for (const auto& [field, value] : fields)
        field->setText(QString::fromStdString(*value));
    w().BasketDatePicker->setDate(dateOf(d.startDate));
    w().ReleaseDatePicker->setDate(dateOf(d.releaseDate));
    w().EndClockDatePicker->setDate(dateOf(d.stopDate));
    w().BirdClockedDatePicker->setDate(dateOf(d.clockedDate));
}

void RaceCalcWindowTest::addStandardDetail(const std::string& nightHours)
{
    fillStandardDetail(nightHours);
    testsupport::click(w(), "AddClockBitBtn");
}

void RaceCalcWindowTest::enterMember(const std::string& memNo)
{
    // Calls the enter and leave handlers directly, so this works without the window being active
    // or holding the keyboard focus.
    w().MemNoEditEnter();
    w().MemNoEdit->setText(QString::fromStdString(memNo));
    w().MemNoEditExit();
}

void RaceCalcWindowTest::enterBird(const TypedBird& bird)
{
    const std::pair<QLineEdit*, const char*> fields[] = {
        {w().RingEdit, bird.ring},    {w().LetEdit, bird.letters},  {w().YearEdit, bird.year},
        {w().ColorEdit, bird.colour}, {w().SexEdit, bird.sex},      {w().UurEdit, bird.hours},
        {w().MinEdit, bird.minutes},  {w().SekEdit, bird.seconds},  {w().Edit4, bird.secFrac}};
    for (const auto& [field, value] : fields)
        field->setText(QLatin1String(value));
    // Leaving the seconds comes last, once the whole line is filled. The leave handlers of the
    // other fields are not called here.
    w().SekEditExit();
}

void RaceCalcWindowTest::showActiveWithDetail()
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    // Keyboard focus needs an active window, so typing has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    pickRace(kimberley);
    addStandardDetail();
}

void RaceCalcWindowTest::startTypingBirds()
{
    showActiveWithDetail();
    // Drops messages from the setup, so a test sees only those that come from typing.
    messages.clear();
    QTest::mouseClick(w().MemNoEdit, Qt::LeftButton);
    testsupport::typeWithTabs("1\t2\t0\t");
    ASSERT_EQ(QApplication::focusWidget(), w().RingEdit);
}

void RaceCalcWindowTest::memberListPicks(const char* memNo)
{
    // The step runs later, when the list is shown, and keeps only the pointer, so memNo must still
    // be valid then; a string literal is.
    modals.then([memNo](QDialog& list) {
        auto* grid = testsupport::control<ui::DataGrid>(list, "MemberListGrid");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 0) == QLatin1String(memNo))
                emit grid->clicked(grid->model()->index(r, 0));
    });
}

QString RaceCalcWindowTest::text(const char* name)
{
    // Read as a Qt property, so labels and edits work alike.
    return testsupport::control(w(), name)->property("text").toString();
}

void RaceCalcWindowTest::clickRow(const char* grid, const QString& cellText, int column)
{
    auto* g = testsupport::control<ui::DataGrid>(w(), grid);
    for (int r = 0; r < g->rowsShown(); ++r)
        if (g->cellText(r, column) == cellText) {
            // Stops at the first match, since the click may change the rows being walked.
            emit g->clicked(g->model()->index(r, column));
            return;
        }
    ADD_FAILURE() << "no row " << cellText.toStdString() << " in " << grid;
}

}
