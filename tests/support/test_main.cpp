// One main for every test executable: Qt starts headless once, before any test.
// As the program's own message boxes and preview window would wait for a user,
// a box no test scripted fails the test that showed it, and every report
// previewed is recorded instead (testsupport::previewed()).
#include "previewed.h"

#include "report/previewer.h"
#include "ui/messages.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    UnscriptedMessages unscripted;
    ui::setMessages(&unscripted);
    report::ScopedPreviewer recording(testsupport::previewed());
    const int result = RUN_ALL_TESTS();
    ui::setMessages(nullptr);
    return result;
}
