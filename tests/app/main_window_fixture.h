// A fresh base folder as the current folder, the message double and scripted
// dialogs, and the main window started in it, alone or with every built
// persistent window as the program starts them; and a watch on its opening's
// progress caption.
#pragma once
#include "app/THoofWindow.h"
#include "app/window_makers.h"
#include "program_state.h"
#include "scripted_messages.h"
#include "temp_folder.h"
#include "window_test.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// Records the progress caption coming up and going, and whether the hourglass
// was still up as it went.
class CaptionWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::vector<std::string> steps;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (its creation step) and shows it (its showing step),
    // with this mover for the older layout's entries when one is given.
    THoofWindow& start(app::EntryMover* mover = nullptr);
    // Creates every built persistent window, hidden and in order, as the program's
    // start does, and shows the main window.
    THoofWindow& startProgram(std::vector<ui::PersistentWindow> order = app::persistentWindows());
    THoofWindow& window() { return *m_main; }
    // The persistent window of that class; fails the test when there is none.
    template <class T>
    T& persistent()
    {
        T* found = m_registry ? m_registry->get<T>() : nullptr;
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Ends the run of the window as closing it would, and forgets it.
    void stop();
    // The program's start as the club's member `member` (club_users.h), in a child:
    // its claim on the base folder, the main window's showing, and then `work`,
    // under `umask`. "" when all went well, else what did not, each message shown ("\nsaid: ...").
    std::string startAs(uid_t member, const std::function<std::string()>& work, mode_t umask = 002);
    // The base folder shared with the club's group, and the club `club` added and
    // opened there by the club's member (its first opening's question answered).
    // "" when all went well, else what did not.
    std::string clubMadeByTheMember(const QString& club);

    // Clicks the Add label; the dialog gets the name and "Accept Organisation".
    void add(const char* addLabel, const QString& name);
    // Picks the name in the level's list, as a user's pick does.
    void pick(const char* list, const QString& name);

    QStringList listed(const char* list);
    // The names in a registry of the base folder, in key order.
    std::vector<std::string> registry(const char* table);
    std::filesystem::path base() const { return m_base.path(); }

    testsupport::ProgramState m_state;
    testsupport::TempFolder m_base;
    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;

private:
    std::unique_ptr<THoofWindow> m_window;
    std::unique_ptr<ui::WindowRegistry> m_registry;
    THoofWindow* m_main = nullptr;
};

// The club Kestrels made in the group's shared base folder by the club's member,
// for the tests of what another member of the group may do there; they need
// root to make the two members, and skip without it.
class ClubOfTheGroupTest : public MainWindowTest {
protected:
    void SetUp() override;
};
