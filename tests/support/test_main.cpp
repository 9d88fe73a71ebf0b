// One main for every test executable: Qt starts headless once, before any test,
// on laptops' and monitors' screens side by side (laptop_screens.h).
// As the program's own message boxes and preview window would wait for a user,
// a box no test scripted fails the test that showed it, and every report
// previewed is recorded instead (testsupport::previewed()).
#include "laptop_screens.h"
#include "previewed.h"

#include "report/previewer.h"
#include "ui/fixed_formats.h"
#include "ui/messages.h"
#include "ui/screen_room.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string_view>

namespace {

class UnscriptedMessages final : public ui::Messages {
public:
    void info(const QString& text) override { ADD_FAILURE() << "unscripted box: " << text.toStdString(); }
    bool confirm(const QString& text) override
    {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return false;
    }
    void error(const QString& title, const QString& text) override
    {
        ADD_FAILURE() << "unscripted " << title.toStdString() << " box: " << text.toStdString();
    }
};

}

int main(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string_view(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", testsupport::laptopScreensPlatform(), 1);
    // The desktop's language comes from the environment, as in the program; unlike the
    // program, the C library's numbers are left in it, so a number text that consults
    // the locale shows when the suite runs on a desktop with a decimal comma. The
    // system's error texts are English, as the program shows them.
    QApplication app(argc, argv);
    ui::useFixedFormats();
    ui::keepSystemMessagesEnglish();
    // As in the program: no window opens larger than its screen's room.
    ui::keepWindowsOnScreen(app);
    ::testing::InitGoogleTest(&argc, argv);
    UnscriptedMessages unscripted;
    ui::setMessages(&unscripted);
    report::ScopedPreviewer recording(testsupport::previewed());
    const int result = RUN_ALL_TESTS();
    ui::setMessages(nullptr);
    return result;
}
