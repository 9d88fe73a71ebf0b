// An open club with a few registers and race files to pass on, a base folder with
// drive folders to pass them to, and the message and launcher doubles.
#pragma once
#include "open_organisation.h"
#include "recording_launcher.h"
#include "scripted_messages.h"

#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ExchangeTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override;

    // base / drive_<letter> / rest, made with every folder above it.
    std::string driveFolder(char letter, const std::string& rest = "") const;
    // The names of the regular files of a folder, sorted.
    static std::vector<std::string> filesIn(const std::string& folder);
    // Rows of the table file `table`.db in `folder`.
    static std::int64_t rowsIn(const std::string& folder, const std::string& table);
    std::string staging() const;

    testsupport::ScriptedMessages messages;
    testsupport::RecordingLauncher launcher;
};

// One window of the exchange on the open club, made for the test and shown as
// the program shows it.
template <class Window>
class ExchangeWindowTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        m_window = std::make_unique<Window>();
    }
    void TearDown() override
    {
        m_window.reset();
        ExchangeTest::TearDown();
    }
    Window& w() { return *m_window; }
    void show()
    {
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }

private:
    std::unique_ptr<Window> m_window;
};
