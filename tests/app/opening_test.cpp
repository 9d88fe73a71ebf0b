#include "main_window_fixture.h"

#include "app/organisation_opening.h"
#include "store/engine.h"
#include "store/errors.h"
#include "ui/shared_values.h"

#include <QGuiApplication>
#include <QLabel>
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

namespace {

// Records the progress caption and what the cursor was at each step.
class RecordedProgress final : public app::OpeningProgress {
public:
    void showProgress(const QString& caption) override { steps.push_back("show " + caption.toStdString()); }
    void hideProgress() override
    {
        steps.push_back(QGuiApplication::overrideCursor() ? "hide under hourglass" : "hide");
    }
    std::vector<std::string> steps;
};

}

TEST_F(MainWindowTest, OpeningStepsRunInOrderWhicheverWayItEnds)
{
    start();
    add("ClubLable", "Kestrels");
    fs::remove_all(base() / "PavClub");
    RecordedProgress progress;
    store::Table filesData;
    app::OrganisationOpening opening(progress, filesData);
    EXPECT_THROW(opening.open(ui::levelInfo(ui::Level::Club), "Kestrels"), store::EngineError);
    const std::vector<std::string> expected{"show Opening Files for selected Organisation", "hide"};
    EXPECT_EQ(progress.steps, expected);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    progress.steps.clear();
    fs::create_directories(base() / "PavClub");
    EXPECT_EQ(opening.open(ui::levelInfo(ui::Level::Club), "Kestrels"), app::OpeningResult::Opened);
    EXPECT_EQ(progress.steps, expected);
}
