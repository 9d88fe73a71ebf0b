/*
 * Drives the main window through picks of organisations and checks what an opening leaves behind
 * in the shared values, the aliases, the files on disk, the Label4 caption and the override
 * cursor. A test starts the program, adds a name through its label and then picks it from the list
 * of that level. Failures are provoked by removing the level folder or by replacing the alias
 * registration, and the caption and cursor must then end up as they do after a success. Event
 * filters on Label4 record its showing, hiding and painting, which are over by the time the pick
 * returns.
 */
#include "main_window_fixture.h"

#include "organisation/organisation_opening.h"
#include "store/engine.h"
#include "store/errors.h"
#include "ui/shared_values.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>

namespace fs = std::filesystem;
using testsupport::control;

TEST_F(MainWindowTest, OpeningSetsTheSharedValuesAndTheAlias)
{
    start();
    add("ClubLable", "Kestrels");
    pick("ClubCombo", "Kestrels");
    const auto& shared = ui::shared();
    const std::string folder = shared.baseFolder + "/PavClub/Kestrels";
    EXPECT_EQ(shared.organisationLevel, "Club");
    EXPECT_EQ(shared.organisationName(), "Kestrels");
    EXPECT_EQ(control<QLabel>(window(), "Label3")->text(), "Kestrels");
    EXPECT_EQ(shared.organisationFolder, folder);
    EXPECT_EQ(store::engine().aliasFolder("Pavset1"), folder);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "FilesData.db"));
    EXPECT_FALSE(control(window(), "Label4")->isVisible());
    EXPECT_EQ(control<QLabel>(window(), "Label4")->text(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, OpeningAnotherLevelMovesEverythingOver)
{
    start();
    add("ClubLable", "Kestrels");
    add("CombineLable", "Western");
    pick("ClubCombo", "Kestrels");
    // Two more aliases, one with the dBASE driver, are planted so that the next pick has something
    // to clear away. Nothing in the test removes them, so their absence afterwards is the
    // opening's work.
    store::engine().addAlias("Pavset2", m_base.str());
    store::engine().addAlias("Basset", m_base.str(), store::Driver::Dbase);
    pick("ComCombo", "Western");
    EXPECT_EQ(ui::shared().organisationLevel, "Comb");
    EXPECT_EQ(store::engine().aliasFolder("Pavset1"), ui::shared().baseFolder + "/PavComb/Western");
    EXPECT_FALSE(store::engine().hasAlias("Pavset2"));
    EXPECT_FALSE(store::engine().hasAlias("Basset"));
}

TEST_F(MainWindowTest, OpeningMakesAFolderDeletedByHandAgain)
{
    start();
    add("FedLable", "Highveld");
    // Only the organisation's own folder goes. PavFed above it stays, and the opening can make the
    // last folder again only because of that.
    fs::remove_all(base() / "PavFed" / "Highveld");
    pick("FedCombo", "Highveld");
    EXPECT_TRUE(fs::exists(base() / "PavFed" / "Highveld" / "FilesData.db"));
    EXPECT_EQ(registry("Unions"), std::vector<std::string>{"Highveld"});
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, EngineErrorEndsTheOpeningWithItsMessageAndPutsTheCursorBack)
{
    start();
    add("DivLable", "Northern");
    // The level folder deleted by hand: the opening does not make it, and the
    // catalogue's first table fails.
    fs::remove_all(base() / "PavDiv");
    pick("SecCombo", "Northern");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.empty());
    // The level and the alias are set before the catalogue runs, so both already belong to the
    // picked organisation although the opening failed.
    EXPECT_EQ(ui::shared().organisationLevel, "Divv");
    EXPECT_TRUE(store::engine().hasAlias("Pavset1"));
    EXPECT_FALSE(control(window(), "Label4")->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The program runs on: the folder back, the next pick opens.
    messages.clear();
    fs::create_directories(base() / "PavDiv");
    pick("SecCombo", "Northern");
    EXPECT_TRUE(messages.none());
    EXPECT_TRUE(fs::exists(base() / "PavDiv" / "Northern" / "FilesData.db"));
}

TEST_F(MainWindowTest, OpeningStepsRunInOrderWhicheverWayItEnds)
{
    start();
    add("ClubLable", "Kestrels");
    fs::remove_all(base() / "PavClub");
    CaptionWatch watch;
    // The filter goes in after add(), so the recorded steps come from the pick alone.
    control(window(), "Label4")->installEventFilter(&watch);
    pick("ClubCombo", "Kestrels");
    const std::vector<std::string> expected{"show Opening Files for selected Organisation", "hide"};
    EXPECT_EQ(watch.steps, expected);
    EXPECT_EQ(messages.shown().size(), 1u);   // the engine's message
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    watch.steps.clear();
    fs::create_directories(base() / "PavClub");
    pick("ClubCombo", "Kestrels");
    // The same two steps are expected as in the failed run, since the caption must be hidden on
    // both ways out.
    EXPECT_EQ(watch.steps, expected);
    EXPECT_TRUE(fs::exists(base() / "PavClub" / "Kestrels" / "FilesData.db"));
    control(window(), "Label4")->removeEventFilter(&watch);
}

namespace {

// What the progress caption looked like each time it was painted.
class PaintWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The cast is unchecked, so this filter may only be installed on a QLabel. Text and
            // geometry are copied at the moment of painting because the caption is hidden again
            // before the test can look.
            auto* label = static_cast<QLabel*>(watched);
            painted.push_back({label->text(), label->geometry()});
        }
        // Returning false lets the label handle the event as usual, so watching does not stop the
        // painting.
        return false;
    }
    std::vector<std::pair<QString, QRect>> painted;
};

}

TEST_F(MainWindowTest, ProgressCaptionIsPaintedInItsPlaceBeforeTheWork)
{
    start();
    add("ClubLable", "Kestrels");
    // A window that is not yet exposed gets no paint events, so without this wait the list of
    // paintings could stay empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    auto* caption = control<QLabel>(window(), "Label4");
    PaintWatch watch;
    caption->installEventFilter(&watch);
    pick("ClubCombo", "Kestrels");
    caption->removeEventFilter(&watch);
    ASSERT_FALSE(watch.painted.empty());
    // The first painting is the one that counts: text and place have to be right at once, not
    // after a later repaint.
    EXPECT_EQ(watch.painted.front().first, "Opening Files for selected Organisation");
    const QRect where = watch.painted.front().second;
    // Laid out below the lists, not left where a hidden widget starts.
    EXPECT_GT(where.top(), control(window(), "HoofExitButton")->geometry().top());
    EXPECT_GE(where.width(), caption->fontMetrics().horizontalAdvance(watch.painted.front().first));
}

TEST_F(MainWindowTest, RefusedAliasEndsTheOpeningWithEverythingPutBack)
{
    start();
    add("FedLable", "Highveld");
    // Stands in for a table that some window still holds open. It is opened by folder rather than
    // by alias, and the opening has to close it all the same.
    store::Table heldByAWindow(m_base.str(), "Unions");
    heldByAWindow.open();
    // The replaced registration throws in place of adding the alias, which stops the opening
    // between setting the shared values and running the catalogue.
    window().setAliasRegistration([](const std::string&, const std::string&) { throw store::EngineError("refused"); });
    CaptionWatch watch;
    control(window(), "Label4")->installEventFilter(&watch);
    pick("FedCombo", "Highveld");
    control(window(), "Label4")->removeEventFilter(&watch);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error creating Alias"});
    // The values already name the picked organisation and every table is closed,
    // but nothing of the catalogue has run.
    EXPECT_EQ(ui::shared().organisationName(), "Highveld");
    EXPECT_EQ(ui::shared().organisationLevel, "Fedd");
    EXPECT_EQ(ui::shared().organisationFolder, ui::shared().baseFolder + "/PavFed/Highveld");
    EXPECT_FALSE(heldByAWindow.isOpen());
    EXPECT_FALSE(store::engine().hasAlias("Pavset1"));
    EXPECT_FALSE(fs::exists(base() / "PavFed" / "Highveld" / "FilesData.db"));
    EXPECT_EQ(watch.steps, (std::vector<std::string>{"show Opening Files for selected Organisation", "hide"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
