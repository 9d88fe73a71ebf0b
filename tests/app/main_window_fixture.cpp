/*
 * Starts and ends the main window for the tests in a fresh base folder, either alone and owned by
 * the fixture, or through a registry that holds it with the other persistent windows. Both ways
 * leave a borrowed pointer in m_main, which window() and the helpers use, so a start has to come
 * before them. Dialog answers are queued before the click that brings the dialog up. Runs as
 * another member happen in a child process and hand back their outcome as text.
 */
#include "main_window_fixture.h"
#include "club_users.h"
#include "table_rows.h"

#include "app/base_folder_claim.h"

#include "store/engine.h"
#include "ui/shared_values.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>

#include <unistd.h>

// The watched object has to be a QLabel, since the cast is unchecked. Returning false lets the
// label handle the event as usual.
bool CaptionWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        steps.push_back("show " + static_cast<QLabel*>(watched)->text().toStdString());
    if (event->type() == QEvent::Hide)
        steps.push_back(QGuiApplication::overrideCursor() ? "hide under hourglass" : "hide");
    return false;
}

void MainWindowTest::SetUp()
{
    // The program starts in its base folder; the state guard puts the folder back.
    QDir::setCurrent(QString::fromStdString(m_base.str()));
}

void MainWindowTest::TearDown()
{
    m_window.reset();
    m_registry.reset();
    ui::setWindows(nullptr);
    m_main = nullptr;
}

THoofWindow& MainWindowTest::start(app::EntryMover* mover)
{
    // The old window is destroyed before the new one is built; the assignment alone would have
    // both alive for a moment. The mover is set before show(), so that the showing step already
    // has it.
    m_window.reset();
    m_window = std::make_unique<THoofWindow>();
    m_main = m_window.get();
    m_window->setEntryMover(mover);
    m_window->show();
    return *m_window;
}

THoofWindow& MainWindowTest::startProgram(std::vector<ui::PersistentWindow> order)
{
    m_registry = std::make_unique<ui::WindowRegistry>(std::move(order));
    ui::setWindows(m_registry.get());
    app::createProgramWindows(*m_registry);
    m_main = m_registry->get<THoofWindow>();
    m_main->show();
    return *m_main;
}

std::string MainWindowTest::clubMadeByTheMember(const QString& club)
{
    if (std::string shared = testsupport::shareWithTheClub(base()); !shared.empty())
        return shared;
    return startAs(testsupport::kMember, [&] {
        add("ClubLable", club);
        modals.then([](QDialog&) {});   // the first opening's question
        pick("ClubCombo", club);
        return std::string();
    });
}

std::string MainWindowTest::startAs(uid_t member, const std::function<std::string()>& work, mode_t umask)
{
    const auto run = testsupport::asMember(member, [&]() -> std::string {
        const app::BaseFolderClaim claim(QString::fromStdString(base().string()));
        if (claim.refusal())
            return "the start was refused: " + claim.refusal()->toStdString();
        startProgram();
        std::string wrong = work();
        stop();
        // Messages are read after stop(), so those raised while closing count too. One message
        // "Saved" after work that returned "" gives "\nsaid: Saved", which a caller comparing with
        // "" sees as a failure.
        for (const std::string& text : messages.texts())
            wrong += "\nsaid: " + text;
        return wrong;
    }, umask);
    return run.ran ? run.output : "the start did not run: " + run.output;
}

void MainWindowTest::stop()
{
    m_main->close();
    m_window.reset();
    m_registry.reset();
    ui::setWindows(nullptr);
    m_main = nullptr;
}

void MainWindowTest::add(const char* addLabel, const QString& name)
{
    modals.then([name](QDialog& dialog) {
        testsupport::type(dialog, "OrgEdit", name);
        testsupport::click(dialog, "BitBtn2");
    });
    testsupport::click(window(), addLabel);
}

void MainWindowTest::pick(const char* list, const QString& name)
{
    auto* combo = testsupport::control<QComboBox>(window(), list);
    const int at = combo->findText(name);
    ASSERT_GE(at, 0) << name.toStdString() << " is not listed";
    combo->setCurrentIndex(at);
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a user's choice, so it
    // is emitted by hand.
    emit combo->activated(at);
}

QStringList MainWindowTest::listed(const char* list)
{
    auto* combo = testsupport::control<QComboBox>(window(), list);
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

std::vector<std::string> MainWindowTest::registry(const char* table)
{
    return testsupport::column(m_base.str(), table, "OrgName");
}

void ClubOfTheGroupTest::SetUp()
{
    MainWindowTest::SetUp();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the club's two members can be made only by root";
    ASSERT_EQ(clubMadeByTheMember(QStringLiteral("Kestrels")), "");
}
