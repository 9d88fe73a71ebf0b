// The export window as the user drives it: the race list with its flown mark, the
// pick kept across showings, the boxes at each showing and after an export.
#include "exchange_fixture.h"
#include "private_home.h"
#include "window_test.h"

#include "exchange/TPCTransferWindow.h"
#include "exchange/table_export.h"
#include "ui/file_lists.h"
#include "ui/lookup_list.h"

#include <QCheckBox>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testsupport::click;
using testsupport::control;

class PCTransferTest : public ExchangeWindowTest<TPCTransferWindow> {
protected:
    void pickRace(const QString& race) { testsupport::pickEntry(w(), "RaceLookup", race); }
    bool ticked(const char* box) { return control<QCheckBox>(w(), box)->isChecked(); }
    void tick(const char* box) { control<QCheckBox>(w(), box)->setChecked(true); }
};

TEST_F(PCTransferTest, TheRacePickedBeforeTheWindowLastClosedIsExportedAgain)
{
    const std::string target = driveFolder('d', "Transfer");
    show();
    EXPECT_EQ(w().windowTitle(), "Transfer/ Export Data from Pavorin");
    EXPECT_FALSE(control(w(), "CRPUCheckBox")->isEnabled());
    auto* races = control<ui::LookupList>(w(), "RaceLookup");
    ASSERT_EQ(races->count(), 2);
    EXPECT_EQ(races->model()->index(1, 1).data().toString(), "N");   // Bravo's flown mark beside it
    pickRace("Bravo");
    tick("MemberCheckBox");
    tick("ProgramCheckBox");
    w().close();

    show();
    EXPECT_FALSE(ticked("MemberCheckBox"));
    EXPECT_TRUE(ticked("ProgramCheckBox"));   // kept from the last showing
    EXPECT_EQ(races->currentText(), "Bravo");
    click(w(), "RaceCheckBox");
    EXPECT_TRUE(ticked("RaceCheckBox"));
    races->hidePopup();
    control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(target));
    click(w(), "ExportButton");
    EXPECT_EQ(messages.texts(), Names{exchange::exportDoneText});
    EXPECT_EQ(filesIn(target), (Names{"Bravo.db", "RaceMap1.db"}));
    for (const auto& box : exchange::exportBoxes)
        EXPECT_FALSE(ticked(box.name)) << box.name;
}

TEST_F(PCTransferTest, WithoutAPickTheRaceBoxIsToldAndTheRestGoes)
{
    const std::string target = driveFolder('a');
    show();
    tick("RaceCheckBox");
    tick("DistanceCheckBox");
    control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(target));
    click(w(), "ExportButton");
    EXPECT_EQ(messages.texts(), (Names{exchange::noRaceText, exchange::exportDoneText}));
    EXPECT_EQ(filesIn(target), Names{"DistanceRecord.db"});
}

}

namespace {

// The race file's name a link another member laid, to a private file of the
// member's or to a table of the member's private organisation: the export names
// the link, copies nothing of what it leads to, and the home stays as it was.
TEST_F(PCTransferTest, AnotherMembersLinkAtTheRaceFileIsNotExported)
{
    const fs::path club(folder());
    const testsupport::PrivateHome home(fs::path(base()) / "home", {club / "MembersList1.db"});
    const std::string target = driveFolder('d', "Transfer");
    const fs::path raceFile = club / "Bravo.db";
    show();
    pickRace("Bravo");
    for (const fs::path& linked : {home.privateFile, home.organisation / "MembersList1.db"}) {
        SCOPED_TRACE(linked.string());
        const auto before = home.snapshot();
        fs::rename(raceFile, club / "Bravo.aside");
        ASSERT_EQ(testsupport::layOthersLink(linked, raceFile), "");
        messages.clear();

        tick("RaceCheckBox");
        control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(target));
        click(w(), "ExportButton");
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::string told = "Cannot open file " + raceFile.string() + ": The link " + raceFile.string();
        EXPECT_EQ(messages.texts()[0].rfind(told, 0), 0u) << messages.texts()[0];
        EXPECT_EQ(filesIn(target), Names{});
        EXPECT_EQ(home.snapshot(), before);

        fs::remove(raceFile);
        fs::rename(club / "Bravo.aside", raceFile);
    }
}

}
